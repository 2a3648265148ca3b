/*
 * Keeps a record of the texts, sliders and pictures put onto the back buffer, for as long as
 * KeepDrawRecord has it switched on. A text is recorded in stages: NoteDrawnText works out its
 * letters on a scratch surface and copies the pixels now under them, NoteDrawnTextsShown later
 * reads the same places with the text drawn, and NoteDrawnTextsFinished reads the finished frame
 * round it. FlipScreen runs the last two, in that order, before it presents. Boxes are cut to the
 * screen before they are stored, which keeps the pixel reads inside the surface.
 */
#include "engine/DrawRecord.h"

#include <algorithm>
#include <utility>

#include "platform/Text.h"

namespace {

bool gKeeping = false;
std::vector<DrawnText> gTexts;
std::vector<DrawnSlider> gSliders;
std::vector<DrawnPicture> gPictures;

Rect ScreenOf(const Surface* s) { return Rect{0, 0, s->Width(), s->Height()}; }

// The box of the pixels the text's letters touch when drawn with the top
// left of its cells at (x, y), the screen points its letters cover whole
// (the most covered ones where none is covered whole), and how much of each
// pixel of the box they cover (0..63, row by row): the text drawn alone on
// a scratch surface.
Rect InkBox(std::string_view text, int x, int y, const plat::TextStyle& style, int width, int height,
            std::vector<std::pair<int, int>>* letters, std::vector<uint8_t>* cover) {
  if (width <= 0 || height <= 0) return Rect{};
  Surface* scratch = CreateOffscreenSurface(width, height, kSystemMemory, 0);
  // With no scratch surface the whole measured box stands in for the ink, and letters and cover
  // stay empty.
  if (!scratch) return Rect{x, y, x + width, y + height};
  constexpr uint16_t kGround = 0x0000;
  scratch->Fill(kGround, nullptr);
  plat::DrawText(*scratch, text, 0, 0, plat::Rgb{255, 255, 255}, style);
  // Starts inside out, so it stays empty when no pixel is touched, as with a text of blanks.
  Rect ink{width, height, 0, 0};
  uint16_t most = 0;
  for (int row = 0; row < height; ++row) {
    const uint16_t* p = scratch->Row(row);
    for (int col = 0; col < width; ++col) {
      if (p[col] == kGround) continue;
      ink.left = std::min(ink.left, col);
      ink.right = std::max(ink.right, col + 1);
      ink.top = std::min(ink.top, row);
      ink.bottom = std::max(ink.bottom, row + 1);
      // Grey levels grow in all three channels together: the green field
      // orders them.
      const uint16_t cover = (p[col] >> 5) & 63;
      // A higher cover throws away the points gathered so far. Covers of 20, 40, 40 and 30 leave
      // the two points at 40.
      if (cover > most) {
        most = cover;
        letters->clear();
      }
      if (cover == most) letters->emplace_back(x + col, y + row);
    }
  }
  // A second pass is needed because the ink's width, which sets the row length of cover, is known
  // only once all pixels have been seen.
  if (!ink.Empty()) {
    cover->clear();
    cover->reserve(static_cast<size_t>(ink.Width()) * ink.Height());
    for (int row = ink.top; row < ink.bottom; ++row) {
      const uint16_t* p = scratch->Row(row);
      for (int col = ink.left; col < ink.right; ++col) cover->push_back(static_cast<uint8_t>((p[col] >> 5) & 63));
    }
  }
  ReleaseSurface(scratch);
  if (ink.Empty()) return Rect{};
  return Rect{x + ink.left, y + ink.top, x + ink.right, y + ink.bottom};
}

// Texts noted whose letters are not read off the screen yet: those from
// this index on.
size_t gFirstUnshown = 0;

}  // namespace

// Switching either way empties the record, so calling it with true while already keeping starts
// afresh. Switching off also asks the vectors to give back their memory.
void KeepDrawRecord(bool keep) {
  gKeeping = keep;
  gTexts.clear();
  gSliders.clear();
  gPictures.clear();
  gFirstUnshown = 0;
  if (!keep) {
    gTexts.shrink_to_fit();
    gSliders.shrink_to_fit();
    gPictures.shrink_to_fit();
  }
}

bool KeepingDrawRecord() { return gKeeping; }

const std::vector<DrawnText>& DrawnTexts() { return gTexts; }

const std::vector<DrawnSlider>& DrawnSliders() { return gSliders; }

const std::vector<DrawnPicture>& DrawnPictures() { return gPictures; }

void ClearDrawRecord() {
  gTexts.clear();
  gSliders.clear();
  gPictures.clear();
  // This index must fall back with gTexts: left at its old value, it would make
  // NoteDrawnTextsShown pass over the next texts noted.
  gFirstUnshown = 0;
}

// Has to be called before the text is drawn, since behind is copied from the surface at this
// moment. Texts for other surfaces, and those with no ink inside within, leave no entry.
void NoteDrawnText(const Surface* surface, std::string_view text, int x, int y, const TextLook& look,
                   uint32_t colour, int alpha, Rect within) {
  if (!gKeeping || !surface || surface != gBackBuffer) return;
  plat::TextStyle style;
  style.face = look.face.empty() ? "Arial" : look.face;
  style.height = look.height;
  style.weight = look.weight;
  style.antialias = look.antialias;
  int width = 0, height = 0;
  if (!plat::MeasureText(text, style, &width, &height)) return;
  within = plat::Intersect(within, ScreenOf(surface));
  const Rect cell = plat::Intersect(Rect{x, y, x + width, y + height}, within);
  if (cell.Empty()) return;
  // Italic or overhanging letters may reach past their advances.
  const int slack = height / 2;
  std::vector<std::pair<int, int>> letters;
  std::vector<uint8_t> cover;
  const Rect whole = InkBox(text, x, y, style, width + slack, height, &letters, &cover);
  const Rect ink = plat::Intersect(whole, within);
  if (ink.Empty()) return;  // blanks only
  DrawnText d;
  d.text = std::string(text);
  d.cell = cell;
  d.ink = ink;
  d.colour = colour & 0xFFFFFF;
  d.alpha = alpha;
  // One pixel wider than the ink on each side, except where the screen ends: ink that starts at
  // column 0 has no column to its left.
  d.around = plat::Intersect(Rect{ink.left - 1, ink.top - 1, ink.right + 1, ink.bottom + 1}, ScreenOf(surface));
  d.behind.reserve(static_cast<size_t>(ink.Width()) * ink.Height());
  for (int row = ink.top; row < ink.bottom; ++row) {
    const uint16_t* p = surface->Row(row);
    d.behind.insert(d.behind.end(), p + ink.left, p + ink.right);
  }
  // The sizes differ when InkBox had no scratch surface, and cover then stays empty. Otherwise it
  // is cut from the whole ink to the visible part: with whole.left at -3 and ink.left at 0, the
  // first pixel of a row is taken from index 3 of that row.
  if (cover.size() == static_cast<size_t>(whole.Width()) * whole.Height()) {
    d.cover.reserve(static_cast<size_t>(ink.Width()) * ink.Height());
    for (int row = ink.top; row < ink.bottom; ++row)
      for (int col = ink.left; col < ink.right; ++col)
        d.cover.push_back(cover[static_cast<size_t>(row - whole.top) * whole.Width() + (col - whole.left)]);
  }
  // Points outside the visible ink are dropped, and the others become row-by-row indices into it.
  // In ink 10 wide, a point 3 right and 2 down is stored as 23.
  for (const auto& [px, py] : letters) {
    if (px < ink.left || px >= ink.right || py < ink.top || py >= ink.bottom) continue;
    d.letters.push_back(static_cast<uint32_t>((py - ink.top) * ink.Width() + (px - ink.left)));
  }
  gTexts.push_back(std::move(d));
}

void NoteDrawnTextsShown(const Surface* surface) {
  if (!gKeeping || !surface || surface != gBackBuffer) return;
  // Each text is read once, at the first call after it was noted, so a later frame does not
  // replace its shown and inked pixels.
  for (; gFirstUnshown < gTexts.size(); ++gFirstUnshown) {
    DrawnText& d = gTexts[gFirstUnshown];
    const int width = d.ink.Width();
    d.shown.reserve(d.letters.size());
    for (const uint32_t at : d.letters) {
      // Undoes the index made in NoteDrawnText: with a width of 10, 23 gives row 2 and column 3.
      const int row = d.ink.top + static_cast<int>(at) / width, col = d.ink.left + static_cast<int>(at) % width;
      d.shown.push_back(surface->Row(row)[col]);
    }
    d.inked.reserve(static_cast<size_t>(width) * d.ink.Height());
    for (int row = d.ink.top; row < d.ink.bottom; ++row) {
      const uint16_t* p = surface->Row(row);
      d.inked.insert(d.inked.end(), p + d.ink.left, p + d.ink.right);
    }
  }
}

void NoteDrawnTextsFinished(const Surface* surface) {
  if (!gKeeping || !surface || surface != gBackBuffer) return;
  // Goes over all texts again, unlike the pass above: a text still in the record at a later flip
  // holds the pixels of that later frame.
  for (DrawnText& d : gTexts) {
    d.finished.clear();
    d.finished.reserve(static_cast<size_t>(d.around.Width()) * d.around.Height());
    for (int row = d.around.top; row < d.around.bottom; ++row) {
      const uint16_t* p = surface->Row(row);
      d.finished.insert(d.finished.end(), p + d.around.left, p + d.around.right);
    }
  }
}

// A slider whose box lies wholly off the screen is dropped, even if its knob or fill would show.
// An empty knob or fill is stored as a plain empty Rect.
void NoteDrawnSlider(DrawnSlider drawn) {
  if (!gKeeping || !gBackBuffer) return;
  const Rect screen = ScreenOf(gBackBuffer);
  drawn.box = plat::Intersect(drawn.box, screen);
  if (drawn.box.Empty()) return;
  drawn.knob = drawn.knob.Empty() ? Rect{} : plat::Intersect(drawn.knob, screen);
  drawn.fill = drawn.fill.Empty() ? Rect{} : plat::Intersect(drawn.fill, screen);
  gSliders.push_back(drawn);
}

// The source is passed on as a pointer, and nothing here keeps that surface alive.
void NoteDrawnPicture(const Surface* surface, const Surface* source, Rect box) {
  if (!gKeeping || !surface || surface != gBackBuffer || !source) return;
  box = plat::Intersect(box, ScreenOf(surface));
  if (box.Empty()) return;
  gPictures.push_back(DrawnPicture{source, box});
}
