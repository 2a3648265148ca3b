#pragma once
// A small driver of the window layer for the tests: the toolkit started, its
// pending events run, controls clicked and read as a user's hands and eyes
// would, and image surfaces painted and read pixel by pixel. Its header names
// the toolkit's types only by forward declaration.
#include <cstdint>
#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace sonavox::ui::driver {

// Starts the toolkit; false without a display.
bool InitToolkit();
// Runs every pending event.
void Pump();
// One pass of the main context without blocking, then a nap of the given
// microseconds.
void IterateOnce(unsigned long napMicroseconds);

// A plain top-level window to own dialogs, and its end.
GtkWidget* NewOwnerWindow();
void DestroyWidget(GtkWidget* widget);
GtkWindow* AsWindow(GtkWidget* widget);
// The close box, as the window manager sends it.
void CloseWindow(GtkWidget* window);
void QueueDraw(GtkWidget* widget);
double Opacity(GtkWidget* widget);

// Buttons: a click (without running events), the caption.
void ClickButton(GtkWidget* button);
std::string ButtonCaption(GtkWidget* button);
// A toggle or check button's state.
bool ToggleActive(GtkWidget* button);
// An entry emptied and the text inserted, as typing does.
void TypeText(GtkWidget* editable, const std::string& text);

// Combo boxes: the active index (-1: none), choosing by index or by item id.
int ComboActive(GtkWidget* combo);
void SetComboActive(GtkWidget* combo, int index);
bool SetComboActiveId(GtkWidget* combo, const char* id);

// A message box shown and its events run: its size on the screen, its
// caption and the text of its visible labels, as a user reads them.
struct MessageBoxView {
  int width = 0, height = 0;
  std::string title, text;
};
MessageBoxView ShowMessageBox(GtkWidget* box);

// Counts the draws of a widget into *counter from now on.
void CountDraws(GtkWidget* widget, int* counter);

// An accelerator text as the toolkit parses it.
struct Accelerator {
  uint32_t key = 0;
  bool ctrl = false, alt = false, shift = false;
};
Accelerator ParseAccelerator(const std::string& text);

// A 24-bit image surface, black at first, with its drawing context.
class Image {
 public:
  Image(int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  cairo_t* Context() const { return cr_; }
  int Width() const;
  int Height() const;
  // The pixel's 0xRRGGBB.
  uint32_t Pixel(int x, int y) const;
  // Pixels of a box that are not black.
  int Ink(int x, int y, int width, int height) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace sonavox::ui::driver
