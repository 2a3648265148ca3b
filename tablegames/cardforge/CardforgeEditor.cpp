// The Cardforge editor's frame: entering and leaving, the bottom buttons, the
// placement of new stacks, selecting a stack and its floating panel with the
// layout page, the clipboard and stack keys, loading and saving the game, and
// the game attributes page with the title and description entries.
#include "tablegames/cardforge/CardforgeEditor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/AssetScans.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "tablegames/CardTable.h"
#include "tablegames/CardforgeLibrary.h"
#include "tablegames/cardforge/TextEntry.h"

// Runs the Cardforge editor one frame per call of RunCardforgeEditor, which returns 1 to stay and
// 0 to leave. A frame takes the keys first, then a reset or load, and then draws the table,
// buttons, stacks and open panels, acting on presses as it draws. Stack positions, types, fans and
// attributes are edited in the live stacks, while rules, texts and game-wide fields are edited
// directly in the definition; saving copies the live stacks back before writing. The controls
// share one click gate, so the first to accept a press keeps it from those run later.
int32_t gCardforgeEditorReset = 1;
int32_t gCardforgeNewCount = 1;
int32_t gCardforgeNewX = 20;
int32_t gCardforgeNewY = 30;
// The gap between neighbouring new stacks, added to a pitch of 60: a spacing of 20 sets them 80
// apart.
int32_t gCardforgeNewSpacing = 20;
// Builds up while a position arrow of the placement panel is held; the x and y rows share it.
float gCardforgeStepTimer = 0;
int32_t gCardforgeHoverStack = -1;
int32_t gCardforgeHoverCard = -1;
int32_t gCardforgeSelectedStack = 0;
// 0 is closed, 1 the layout page, 2, 20 and 10 the stack attribute pages, and 3 to 6 the rules
// pages.
int32_t gCardforgeEditorPage = 0;
// Set when the selection changes, so that the panel is placed beside the new stack before it is
// next drawn.
int32_t gCardforgeRepositionPanel = 0;
int32_t gCardforgePanelX = 0, gCardforgePanelY = 0;
// 0 is closed, 1 the page of fields and 2 the description.
int32_t gCardforgeAttributesPage = 0;
int32_t gCardforgeTitleEntry = 0;
// Set while the title or the description takes the keys. Escape, Delete and the arrow keys are
// then left to the typing.
int32_t gCardforgeTextEntry = 0;
// The resolved path the game was loaded from, empty for a new game. Saving may replace this file
// and no other.
char gCardforgeEditedFile[600] = {};
CardforgeStackClipboard gCardforgeClipboard{};

namespace {

constexpr int kDikEsc = 0x01, kDikC = 0x2E, kDikD = 0x20, kDikV = 0x2F, kDikLCtrl = 0x1D, kDikRCtrl = 0x9D,
              kDikDelete = 0xD3, kDikLeft = 0xCB, kDikRight = 0xCD;
constexpr int32_t kInputRescanLibrary = 200;
constexpr int kMaxDecks = 8;

bool Down(int code) { return gKeyState[code] != 0; }
bool CtrlDown() { return Down(kDikLCtrl) || Down(kDikRCtrl); }
// Turns layout units into pixels, dropping the fraction. Sums can therefore differ by a pixel: at
// scale 1.5, Sc(25) + Sc(19) is 65 but Sc(44) is 66.
int Sc(double v) { return static_cast<int>(v * gUiScale); }

// A left press taken by a control: the click gate closes behind it.
bool TakeClick() {
  // Callers test the pointer before calling this, since a call that succeeds uses up the press
  // even if nothing was hit.
  if (!gMouseButtons[0] || !gClickReady) return false;
  gClickReady = 0;
  return true;
}

bool Arrow(int which, int x, int y, const char* panel) { return RunCardforgeArrow(which, x, y, panel); }

// Where an arrow sprite is drawn, and pressed.
Rect ArrowBox(const BOB& arrow) { return Rect{arrow.x, arrow.y, arrow.x + arrow.width, arrow.y + arrow.height}; }
const char* ArrowName(int which) { return which == 0 ? "up arrow" : "down arrow"; }

}  // namespace

// Draws an arrow at a place in layout units and returns true once for an accepted press on it.
bool RunCardforgeArrow(int which, int x, int y, const char* panel) {
  // The same two sprites serve every arrow on the screen, so the position holds just until the
  // next arrow is run and the hit test must follow at once.
  BOB& arrow = gArrowBobs[which];
  SetBobPosition(&arrow, Sc(x), Sc(y));
  if (arrow.state && gBackBuffer) DrawBobAlpha(&arrow, gBackBuffer, 0, 1, 0);
  NoteBob(ArrowName(which), arrow, panel);
  NotePressable(ArrowName(which), panel, ArrowBox(arrow));
  // The overlap is tested first; the other way round, an arrow away from the pointer would swallow
  // the click.
  if (!BobsOverlap(&gPointerBob, &arrow) || !TakeClick()) return false;
  NotePressTaken(ArrowName(which), panel, ArrowBox(arrow));
  return true;
}

// Draws a word that works as a button and returns true on the press. With live false it is still
// drawn, but neither lights up nor takes a click, so an open panel can lie over it.
bool RunCardforgeWord(BitmapFont& font, const char* text, int x, int y, int size, const char* panel, bool live) {
  // The box is as wide as the measured text, so the pressed area follows the word as drawn.
  const Rect box{Sc(x), Sc(y), Sc(x) + font.MeasureText(text, Sc(size)), Sc(y) + Sc(size)};
  if (live) NotePressable(text, panel, box);
  const bool over = live && BobOverlapsRect(&gPointerBob, box.left, box.top, box.Width(), box.Height()) != 0;
  font.DrawText(text, box.left, box.top, Sc(size), 1, over ? 3 : 1, 0);
  NoteFontText(font, text, box.left, box.top, Sc(size), panel);
  if (!over || !TakeClick()) return false;
  NotePressTaken(text, panel, box);
  return true;
}

namespace {

// The panels the editor's controls lie in.
constexpr const char* kPlacementPanel = "placement panel";
constexpr const char* kAttributesPanel = "game attributes page";
// The placement rows' arrows in the press record.
const char* const kPlacementArrows[4][2] = {{"how many up", "how many down"},
                                            {"x-pos up", "x-pos down"},
                                            {"y-pos up", "y-pos down"},
                                            {"x spacing up", "x spacing down"}};

// The text-panel backdrop stretched over a box of layout units.
void Backdrop(FrontEnd* fe, int x, int y, int w, int h) {
  // Without the backdrop picture the box is filled with a plain colour, so the panel's text still
  // has a ground.
  if (fe && fe->textBackdrop.state) {
    SetBobPosition(&fe->textBackdrop, Sc(x), Sc(y));
    DrawBobScaled(&fe->textBackdrop, Sc(w), Sc(h), gBackBuffer, 0);
  } else if (gBackBuffer) {
    const Rect r{Sc(x), Sc(y), Sc(x + w), Sc(y + h)};
    FillSurface(gBackBuffer, 0x2105, &r);
  }
}

// Where a number DrawNumber puts down ends: its last digit's advance.
int NumberEnd(const BitmapFont& font, int value, int x, int y, int size) {
  GlyphPlacement placed[12];
  // The count is held to 12 so that the last index stays inside the array.
  const int n = std::min(font.LayoutNumber(value, x, y, size, 1, placed, 12), 12);
  if (n <= 0) return x;
  const GlyphPlacement& last = placed[n - 1];
  // At size 20 most glyphs advance by 12, and the narrower frame 1 by 10.
  return last.x + (last.letter < 0 && last.frame == 1 ? last.size / 2 : static_cast<int>(0.6f * last.size));
}

// A type outside the four names is written as a number into the caller's buffer, so the buffer
// must live as long as the returned text is used.
const char* StackTypeLabel(int32_t type, char* buffer, size_t size) {
  static const char* const kTypes[4] = {"regular", "deck", "discard", "foundation"};
  if (type >= 0 && type < 4) return kTypes[type];
  std::snprintf(buffer, size, "%d", type);
  return buffer;
}

}  // namespace

// Builds the file path from the title. An existing game goes to the current library folder and a
// new one to the "new games" folder. On failure the result is false and the output, if there is
// one, is an empty text.
bool CardforgeEditorSavePath(const char* title, int32_t editExisting, char* out, int size) {
  if (!out || size <= 0) return false;
  out[0] = 0;
  const char* t = title ? title : "";
  // The length is bounded by the title field, so a title that fills it without a terminator is not
  // read past its end.
  const std::string name = plat::CleanFileName(std::string_view(t, strnlen(t, sizeof CardGameDefinition::title)));
  if (name.empty()) return false;
  int n = 0;
  if (editExisting == 1) {
    const int folders = std::clamp(gCardforgeFolderCount, 0, kMaxCardforgeFolders);
    // The folder index is held within the folders known; with none at all, the path is the bare
    // file name.
    const int f = std::clamp(gCardforgeFolder, 0, std::max(0, folders - 1));
    n = std::snprintf(out, static_cast<size_t>(size), "%s%s.cgm", folders > 0 ? gCardforgeFolderPaths[f] : "",
                      name.c_str());
  } else {
    n = std::snprintf(out, static_cast<size_t>(size), "Cardforge/new games/%s.cgm", name.c_str());
  }
  // snprintf returns the length it wanted, so n at or above size means the path was cut. Such a
  // path is refused, as it would name a different file.
  if (n > 0 && n < size) return true;
  out[0] = 0;
  return false;
}

// The edges are offsets in layout units from gCardforgePanelX and gCardforgePanelY. For the layout
// page, 26 cells of 20 starting at 105 end at 625, and the rim comes below that.
CardforgePanelBox CardforgePanelBoxOf(int page) {
  // The frame of cells from y + 105 shows kBoxFrameRim past its last cell.
  switch (page) {
    case 1: return {-30, 85, 100, 105 + 26 * 20 + kBoxFrameRim};   // the layout page; its tabs reach x + 100
    case 2:                                                         // the stack attribute pages, 27 cells
    case 20: return {-30, 85, 170 + kBoxFrameRim, 105 + 27 * 20 + kBoxFrameRim};
    case 10: return {-30, 85, 170 + kBoxFrameRim, 105 + 20 * 20 + kBoxFrameRim};  // the stack text
    default: return {-30, 85, 170 + kBoxFrameRim, 105 + 23 * 20 + kBoxFrameRim};  // the rules pages
  }
}

// Holds the panel position so that the whole frame of the page is visible above the bottom row.
// With a left edge of -30 and a right edge of 100, X is kept within 30 to 700. A page must fit
// this area in both directions, because std::clamp needs its lower bound not to exceed the upper.
void KeepCardforgePanelOnScreen(int page) {
  const CardforgePanelBox b = CardforgePanelBoxOf(page);
  gCardforgePanelX = std::clamp(gCardforgePanelX, -b.left, 800 - b.right);
  gCardforgePanelY = std::clamp(gCardforgePanelY, -b.top, kCardforgeBottomRowY - b.bottom);
}

// Chooses where a row's two arrows go and how large its value is drawn, so that they do not run
// into each other. The arrows start at X + 100 and X + 140 and give way to a wide value.
CardforgeValueRowPlace PlaceCardforgeValueRow(const BitmapFont& font, int X, int valueX, int valueY, int size,
                                              int arrowY, const char* widest, const char* shown) {
  // The widths below are divided by the scale, so a scale of zero or less is replaced by 1.
  const float scale = gUiScale > 0.0f ? gUiScale : 1.0f;
  const auto width = [&](const char* text, int glyphs) {
    // Pixels go back to layout units rounded up, so that a fraction of a unit does not turn into
    // an overlap.
    return static_cast<int>(static_cast<float>(font.MeasureText(text ? text : "", Sc(glyphs))) / scale + 0.999f);
  };
  const auto arrowWidth = [&](int which) {
    return static_cast<int>(static_cast<float>(gArrowBobs[which].width) / scale + 0.999f);
  };
  // The room inside the panel's frame ends at X + 170.
  const int roomRight = X + 170;
  const int valueLeft = valueX;
  CardforgeValueRowPlace place{X + 100, X + 140, size};
  // A value that ends above the arrows cannot touch them: size 18 at y 125 ends at 142, clear of
  // arrows at 145.
  if (valueY + size - 1 <= arrowY) return place;
  // The widest text the row can show sets the arrows, so they stay still while the value changes.
  place.upX = std::max(place.upX, valueLeft + width(widest, size));
  place.downX = std::max(place.downX, place.upX + arrowWidth(0));
  // When the arrows would leave the frame they are pushed back from the right and the value
  // shrinks instead. With X 0, valueX 20, a widest text of 120 and arrows 20 wide, they first land
  // at 140 and 160, then move to 130 and 150, and the value must end by 130. It is not made
  // smaller than 6.
  if (place.downX + arrowWidth(1) > roomRight) {
    place.downX = std::max(X + 140, roomRight - arrowWidth(1));
    place.upX = std::min(place.upX, place.downX - arrowWidth(0));
  }
  while (place.valueSize > 6 && valueLeft + width(shown, place.valueSize) > place.upX) --place.valueSize;
  return place;
}

// Empties the game in both the definition and the live stacks, since saving copies the live side
// over the records.
void CardTable::ResetCardforgeEditor() {
  // When a load is pending the shoe is left alone, because StartCardforgeGame fills it with the
  // same four decks.
  if (loadRequest != 1) InitShoe(4, 1);
  gCardforgeEditedFile[0] = 0;  // a new game: no file of its own yet
  for (int i = 0; i < kDefinitionStacks; ++i) {
    CardforgeStackRecord& r = definition.stacks[i];
    CardforgeStack& s = stacks[i];
    r.numCards = r.reserved12 = r.stackType = r.reserved420 = r.collision = 0;
    std::memset(r.stackText, 0, sizeof r.stackText);
    for (int k = 0; k < 20; ++k) {
      r.attributes[k] = r.extraAttributes[k] = s.attributes[k] = s.extraAttributes[k] = 0;
    }
    // Set after the loop that zeroes the attributes, which would otherwise wipe it.
    r.attributes[kAttrDeckRecycle] = s.attributes[kAttrDeckRecycle] = -1;
  }
  definition.stackCount = 0;
  definition.useRules = 0;
  definition.deckCount = 1;
  definition.reserved12 = definition.reserved16 = 0;
  std::memset(definition.title, 0, sizeof definition.title);
  std::memset(definition.description, 0, sizeof definition.description);
  // These values and the rule words below are the same as in ResetCardGameDefinition; a change
  // here belongs there too.
  static const int32_t kValues[20] = {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::memcpy(definition.valueTable, kValues, sizeof kValues);
  for (int i = 0; i < kDefinitionStacks; ++i) {
    int32_t* w = definition.rules[i].words;
    std::memset(w, 0, sizeof definition.rules[i].words);
    w[kRuleCardValue] = -4;
    w[kRuleSuit] = 3;
    w[kRuleAcceptMax] = w[kRuleAcceptMin] = -1;
    w[kRuleAcceptSuit] = -4;
    w[kRuleTakeMax] = w[kRuleTakeMin] = -1;
    w[kRuleTakeSuit] = -4;
    w[kRuleStartCardSuit] = -1;
    std::memset(definition.secondRules[i].words, 0, sizeof definition.secondRules[i].words);
  }
}

// Returns true after the file is written. Each failure shows its reason and returns false, which
// keeps the editor open with the game still in it.
bool CardTable::SaveCardforgeEditorGame(int32_t editExisting) {
  char path[600];
  if (!CardforgeEditorSavePath(definition.title, editExisting, path, sizeof path)) {
    plat::ShowError("The game's title leaves nothing for a file name: give it a title with a letter or a digit "
                    "on the \"game attributes\" page.");
    return false;
  }
  // Another game's file is never replaced (its name in any letter case is
  // the same file here); the game loaded from this file may be saved back.
  const std::string resolved = plat::ResolvePath(path);
  // Both sides are resolved paths, as the load stores its path in that form too; a raw path could
  // name the same file and still compare as different.
  if (plat::FileExists(resolved) && resolved != gCardforgeEditedFile) {
    plat::ShowError(resolved + " holds another game: \"save\" does not replace it, so give this game "
                    "another title on the \"game attributes\" page.");
    return false;
  }
  // Brings the records up to date with the live stacks. Stack texts and rules need no copying, as
  // they are edited in the definition itself.
  for (int i = 0; i < StackCount(); ++i) {
    const CardforgeStack& s = stacks[i];
    CardforgeStackRecord& r = definition.stacks[i];
    r.x = static_cast<int32_t>(s.x);
    r.y = static_cast<int32_t>(s.y);
    // The cards lying on the stack in the editor become the number it is dealt in play.
    r.numCards = s.count;
    r.reserved12 = s.recordWord12;
    std::memcpy(r.attributes, s.attributes, sizeof r.attributes);
    std::memcpy(r.extraAttributes, s.extraAttributes, sizeof r.extraAttributes);
    r.stackType = s.type;
    r.reserved420 = s.recordWord420;
    r.fanStepX = s.fanDx;
    r.fanStepY = s.fanDy;
    r.faceUpOnDeal = s.faceUpOnDeal;
    r.collision = s.collision;
  }
  // The definition is written whole, because its bytes in memory are the file format.
  if (!plat::WriteFileAtomic(resolved, &definition, sizeof definition)) {
    plat::ShowError(std::string("The game could not be saved to ") + path + ": " + plat::LastFileError());
    return false;
  }
  return true;
}

// Appends the stacks set up in the placement panel as one row, then closes the panel.
void CardTable::CreateEditorStacks() {
  // Only as many as the tables hold.
  const int room = kCardforgeStacks - StackCount();
  const int count = std::clamp(gCardforgeNewCount, 0, std::max(room, 0));
  // Keeps the borders of neighbours apart: a spacing of 20 gives 9, so two borders fill 18 of the
  // gap. From 22 on the border stays at 10.
  const int32_t border = gCardforgeNewSpacing < 22 ? gCardforgeNewSpacing / 2 - 1 : 10;
  for (int j = 0; j < count; ++j) {
    const int i = StackCount();
    // Mode 2 numbers the new stacks from left to right and mode 3 from right to left. Three stacks
    // from x 20 with spacing 20 go to 20, 100, 180 in mode 2 and to 180, 100, 20 in mode 3.
    const int c = editorMouseMode == 2 ? j : count - 1 - j;
    CardforgeStack& s = stacks[i];
    s.x = static_cast<float>(gCardforgeNewX + c * (gCardforgeNewSpacing + 60));
    s.y = static_cast<float>(gCardforgeNewY);
    s.count = 0;
    s.recordWord12 = 0;
    s.type = kStackRegular;
    s.recordWord420 = 0;
    s.collision = 0;
    s.faceUpOnDeal = -1;
    s.attributes[kAttrWaterfall] = -1;
    s.attributes[kAttrCardsFromDeal] = 0;
    s.attributes[kAttrDeckRecycle] = -1;
    s.attributes[kAttrDrawStackBox] = 0;
    s.attributes[kAttrTopBorder] = s.attributes[kAttrSideBorder] = border;
    s.faceUpFlags = shoeFaceUp;
    s.depthSprite.Start(0, 0, &cardSprites[kCardBack]);
    s.depthSprite.partner = &cardSprites[kCardBack];
    // Raising the count inside the loop gives the next pass the following free index.
    definition.stackCount = i + 1;
  }
  gCardforgeNewCount = 1;
  // Leaving mode 2 or 3 here keeps the next frame from adding the row again.
  editorMouseMode = 0;
}

// Edits the number, position and spacing of the stacks to come. Nothing is created until "accept"
// changes the mouse mode.
void CardTable::RunPlacementPanel() {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  Backdrop(frontEnd, 20, 340, 120, 220);
  if (frontEnd) frontEnd->menuFrame.DrawBox(Sc(20), Sc(340), 6, 11);
  NotePanel(kPlacementPanel, UnionOf(Rect{Sc(20), Sc(340), Sc(140), Sc(560)}, BoxFrameExtent(Sc(20), Sc(340), 6, 11)),
            BoxFrameInterior(Sc(20), Sc(340), 6, 11));
  struct Row {
    const char* label;
    int lx, ly, size, valueY, arrowY, edgeY;
    int32_t* value;
  };
  // An edgeY of -1 marks the last row, which has no dividing line under it.
  const Row rows[4] = {
      {"how many", 37, 350, 16, 370, 375, 395, &gCardforgeNewCount},
      {"x-pos", 40, 400, 20, 420, 425, 445, &gCardforgeNewX},
      {"y-pos", 40, 450, 20, 470, 475, 495, &gCardforgeNewY},
      {"x spacing", 35, 500, 20, 520, 525, -1, &gCardforgeNewSpacing},
  };
  const bool shift = IsShiftDown() != 0;
  for (int k = 0; k < 4; ++k) {
    const Row& r = rows[k];
    font.DrawText(r.label, Sc(r.lx), Sc(r.ly), Sc(r.size), 1, 1, 0);
    NoteFontText(font, r.label, Sc(r.lx), Sc(r.ly), Sc(r.size), kPlacementPanel);
    font.DrawNumber(*r.value, Sc(35), Sc(r.valueY), Sc(20), 1);
    NoteFontNumber(r.label, font, *r.value, Sc(35), Sc(r.valueY), Sc(20), 1, kPlacementPanel);
    if (r.edgeY >= 0 && frontEnd) frontEnd->menuFrame.DrawEdge(Sc(20), Sc(r.edgeY), 6, 0, 0, 0);
    BOB& up = gArrowBobs[0];
    BOB& down = gArrowBobs[1];
    // The arrows at x 70 and 110, moved right the least that clears a wide
    // value (three digits, a minus sign).
    const int valueRight = NumberEnd(font, *r.value, Sc(35), Sc(r.valueY), Sc(20));
    // The down arrow is placed from the up arrow in turn, so a wide value moves both and they do
    // not overlap.
    const int upX = std::max(Sc(70), valueRight);
    SetBobPosition(&up, upX, Sc(r.arrowY));
    if (up.state && gBackBuffer) DrawBobAlpha(&up, gBackBuffer, 0, 1, 0);
    SetBobPosition(&down, std::max(Sc(110), upX + up.width), Sc(r.arrowY));
    if (down.state && gBackBuffer) DrawBobAlpha(&down, gBackBuffer, 0, 1, 0);
    NoteBob("up arrow", up, kPlacementPanel);
    NoteBob("down arrow", down, kPlacementPanel);
    NotePressable(kPlacementArrows[k][0], kPlacementPanel, ArrowBox(up));
    NotePressable(kPlacementArrows[k][1], kPlacementPanel, ArrowBox(down));
    const bool overUp = BobsOverlap(&gPointerBob, &up) != 0, overDown = BobsOverlap(&gPointerBob, &down) != 0;
    if (k == 0 || k == 3) {
      // One step per accepted press.
      const int32_t step = k == 3 && shift ? 10 : 1;
      if (overUp && TakeClick()) {
        NotePressTaken(kPlacementArrows[k][0], kPlacementPanel, ArrowBox(up));
        *r.value += step;
      }
      if (overDown && TakeClick()) {
        NotePressTaken(kPlacementArrows[k][1], kPlacementPanel, ArrowBox(down));
        *r.value -= step;
      }
      // The count is held after both arrows, so a step past either end has no effect: 13 and one
      // more is 13 again.
      if (k == 0) gCardforgeNewCount = std::clamp(gCardforgeNewCount, 1, 13);
      continue;
    }
    // Hold to repeat: the up arrow on the button alone, the down arrow only
    // on frames the click gate is open.
    const int32_t limit = k == 1 ? 740 : 500;
    // The timer gains gSpeedFactor per frame, so at a factor of 1 a held arrow steps every eighth
    // frame, or every fourth with shift.
    const float period = shift ? 4.0f : 8.0f;
    const bool upHeld = overUp && gMouseButtons[0];
    const bool downHeld = overDown && gMouseButtons[0] && gClickReady;
    if (upHeld) NotePressTaken(kPlacementArrows[k][0], kPlacementPanel, ArrowBox(up));
    else if (downHeld) NotePressTaken(kPlacementArrows[k][1], kPlacementPanel, ArrowBox(down));
    if (upHeld || downHeld) {
      gCardforgeStepTimer += gSpeedFactor;
      if (gCardforgeStepTimer >= period) {
        gCardforgeStepTimer = 0;
        *r.value = std::clamp(*r.value + (upHeld ? 1 : -1), 0, limit);
      }
    }
  }
}

// Edits the selected live stack directly. Each of the rows shows a value with an up and a down
// arrow, and a press takes effect within the same call.
void CardTable::RunLayoutPage() {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  const int X = gCardforgePanelX, Y = gCardforgePanelY;
  CardforgeStack& s = stacks[std::clamp(gCardforgeSelectedStack, 0, kCardforgeStacks - 1)];
  Backdrop(frontEnd, X - 30, Y + 85, 120, 540);
  if (frontEnd) {
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 105), 6, 26);
    frontEnd->menuFrame.DrawBox(Sc(X - 30), Sc(Y + 85), 6, 1);
  }
  NotePanel(kCardforgeStackPanel,
            UnionOf(Rect{Sc(X - 30), Sc(Y + 85), Sc(X + 90), Sc(Y + 625)},
                    BoxFrameExtent(Sc(X - 30), Sc(Y + 105), 6, 26)),
            UnionOf(BoxFrameInterior(Sc(X - 30), Sc(Y + 85), 6, 1), BoxFrameInterior(Sc(X - 30), Sc(Y + 105), 6, 26)));
  char text[32];
  std::snprintf(text, sizeof text, "stack %d", gCardforgeSelectedStack);
  font.DrawText(text, Sc(X - 20), Sc(Y + 90), Sc(16), 1, 1, 0);
  NoteFontText(font, text, Sc(X - 20), Sc(Y + 90), Sc(16), kCardforgeStackPanel);
  const bool shift = IsShiftDown() != 0;
  static const char* const kLabels[7] = {"num cards",    "wfall d - y",  "wfall d - x", "stack type",
                                         "x - position", "y - position", "y for row"};
  static const int kLabelX[7] = {-10, -15, -15, -15, -15, -15, -15};
  // "stack type" shows "foundation" from X - 12, the least left of X - 5 that
  // keeps it inside the frame.
  static const int kValueX[7] = {25, 25, 25, -12, 20, 20, 20};
  static const int kValueSize[7] = {18, 18, 18, 16, 20, 20, 20};
  for (int k = 0; k < 7; ++k) {
    // Rows are 60 apart: row 3 starts at Y + 180, with its label at Y + 290 and its arrows at Y +
    // 325.
    const int R = Y + 60 * k;
    font.DrawText(kLabels[k], Sc(X + kLabelX[k]), Sc(R + 110), Sc(16), 1, 1, 0);
    NoteFontText(font, kLabels[k], Sc(X + kLabelX[k]), Sc(R + 110), Sc(16), kCardforgeStackPanel);
    const int vx = Sc(X + kValueX[k]), vy = Sc(R + 125), vs = Sc(kValueSize[k]);
    const auto number = [&](int value) {
      font.DrawNumber(value, vx, vy, vs, 1);
      NoteFontNumber(kLabels[k], font, value, vx, vy, vs, 1, kCardforgeStackPanel);
    };
    switch (k) {
      case 0: number(s.count); break;
      case 1: number(s.fanDy); break;
      case 2: number(s.fanDx); break;
      case 3: {
        char typeNumber[16];
        const char* type = StackTypeLabel(s.type, typeNumber, sizeof typeNumber);
        font.DrawText(type, vx, vy, vs, 1, 1, 0);
        NoteFontText(font, type, vx, vy, vs, kCardforgeStackPanel);
        break;
      }
      case 4: number(static_cast<int>(s.x)); break;
      default: number(static_cast<int>(s.y)); break;
    }
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(R + 165), 6, 0, 0, 0);
    const bool up = Arrow(0, X - 25, R + 145, kCardforgeStackPanel);
    const bool down = !up && Arrow(1, X + 60, R + 145, kCardforgeStackPanel);
    // A row without a press ends here, so the steps below run just after a change.
    if (!up && !down) continue;
    switch (k) {
      case 0:
        // Up draws a real card from the shoe, face up. Down lowers the count and does not put the
        // card back.
        if (up) DealMatchingFromShoe(&s, 0, -1, -1);
        else s.count = std::max(0, s.count - 1);
        break;
      case 1: s.fanDy = up ? s.fanDy + 1 : std::max(0, s.fanDy - 1); break;
      case 2: s.fanDx = up ? s.fanDx + 1 : std::max(0, s.fanDx - 1); break;
      // The type wraps round in both directions: up from 3 gives 0, and down from 0 gives 3.
      case 3: s.type = up ? (s.type + 1 >= 4 ? 0 : s.type + 1) : (s.type - 1 < 0 ? 3 : s.type - 1); break;
      // Shift makes the step 10 here, while in the "y for row" case below it makes the step 1
      // instead of 10.
      case 4: s.x += (up ? 1.0f : -1.0f) * (shift ? 10.0f : 1.0f); break;
      case 5: s.y += (up ? 1.0f : -1.0f) * (shift ? 10.0f : 1.0f); break;
      default: {
        // The old height is kept because the selected stack moves first. Stacks whose y equals
        // that whole number exactly count as its row and take the new height.
        const int old = static_cast<int>(s.y);
        s.y += (up ? 1.0f : -1.0f) * (shift ? 1.0f : 10.0f);
        for (int i = 0; i < StackCount(); ++i) {
          if (stacks[i].y == static_cast<float>(old)) stacks[i].y = s.y;
        }
        break;
      }
    }
    // Drawing as a pile or a fan depends on both steps, so the flag is worked out again after any
    // change.
    s.stacked = s.fanDx == 0 && s.fanDy == 0 ? 1 : 0;
  }
  // The tabs.
  // Each tab is its word, lit and pressed where it is drawn. From X - 22,
  // the least left of X - 20 that keeps it inside the frame.
  if (RunCardforgeWord(font, "stack attr", X - 22, Y + 530, 18, kCardforgeStackPanel)) gCardforgeEditorPage = 2;
  if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(Y + 550), 6, 0, 0, 0);
  // The stack attribute and rules pages have had their turn by the time this page runs, so a page
  // chosen here appears with the next frame.
  if (RunCardforgeWord(font, "rules", X, Y + 560, 18, kCardforgeStackPanel)) gCardforgeEditorPage = 3;
  if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(X - 30), Sc(Y + 580), 6, 0, 0, 0);
  if (RunCardforgeWord(font, "close", X, Y + 590, 18, kCardforgeStackPanel)) gCardforgeEditorPage = 0;
}

// Runs every frame and draws nothing while its page is 0. The changes go straight into the
// definition.
void CardTable::RunGameAttributesPage() {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  if (gCardforgeAttributesPage == 1) {
    Backdrop(frontEnd, 20, 20, 660, 320);
    if (frontEnd) frontEnd->menuFrame.DrawBox(Sc(20), Sc(20), 33, 16);
    NotePanel(kAttributesPanel, UnionOf(Rect{Sc(20), Sc(20), Sc(680), Sc(340)}, BoxFrameExtent(Sc(20), Sc(20), 33, 16)),
              BoxFrameInterior(Sc(20), Sc(20), 33, 16));
    // The word "title" stands in for an empty title until typing starts; then the field itself is
    // shown, even while empty.
    const char* title = definition.title[0] == 0 && gCardforgeTitleEntry == 0 ? "title" : definition.title;
    // A title too long for the panel (its room ends at x 680) is drawn
    // smaller, down to size 12, and cut with three full stops beyond that.
    int cut = 0;
    const int size = font.FitText(title, Sc(20), Sc(12), Sc(675) - Sc(300), &cut);
    // The title is lit and pressed where it is written, in its room.
    const Rect titleBox{Sc(300), Sc(25), std::min(Sc(675), Sc(300) + font.MeasureText(title, size)), Sc(25) + size};
    NotePressable("title", kAttributesPanel, titleBox);
    const bool overTitle =
        BobOverlapsRect(&gPointerBob, titleBox.left, titleBox.top, titleBox.Width(), titleBox.Height()) != 0;
    if (overTitle && TakeClick()) {
      NotePressTaken("title", kAttributesPanel, titleBox);
      // Both flags go up together: one sends the keys to the title, the other keeps the editor's
      // own keys from acting.
      gCardforgeTitleEntry = gCardforgeTextEntry = 1;
    }
    font.DrawText(title, Sc(300), Sc(25), size, 1, overTitle ? 3 : 1, cut);
    NoteFontTextCut(font, title, Sc(300), Sc(25), size, cut, kAttributesPanel);
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(20), Sc(45), 33, 0, 0, 0);
    static const char* const kLabels[6] = {"number of decks",       "use rules",
                                           "clear cards from table", "number of reshuffles ",
                                           "delete empty stacks",   "deal to first empty stack"};
    // The order must match kLabels, and the cases below go by the same index.
    int32_t* fields[6] = {&definition.deckCount,         &definition.useRules,
                          &definition.clearCardsFromTable, &definition.reshuffleCount,
                          &definition.deleteEmptyStacks, &definition.dealToFirstEmpty};
    for (int k = 0; k < 6; ++k) {
      const int R = 56 + 36 * k;
      int32_t& v = *fields[k];
      font.DrawWrapped(kLabels[k], Sc(200), Sc(R), Sc(20), Sc(350), 1);
      NoteFontWrapped(font, kLabels[k], Sc(200), Sc(R), Sc(20), Sc(350), kAttributesPanel);
      char value[16];
      std::snprintf(value, sizeof value, "%d", v);
      const char* shown = value;
      // Values other than 0 and 1, which a loaded file may hold, are shown as numbers.
      if (k == 1 || k == 4 || k == 5) {
        if (v == 0) shown = "no";
        if (v == 1) shown = "yes";
      } else if (k == 2) {
        // The value is a card rank with 1 for the aces; ranks without a name here appear as
        // numbers.
        if (v == 0) shown = "none";
        if (v == 1) shown = "aces";
        if (v == 11) shown = "jacks";
        if (v == 12) shown = "queens";
        if (v == 13) shown = "kings";
      } else if (k == 3 && v == 0) {
        shown = "none";
      }
      if (k == 0) font.DrawNumber(v, Sc(600), Sc(R), Sc(20), 1);
      else font.DrawText(shown, Sc(600), Sc(R), Sc(20), 1, 1, 0);
      if (k == 0) NoteFontNumber(kLabels[k], font, v, Sc(600), Sc(R), Sc(20), 1, kAttributesPanel);
      else NoteFontText(font, shown, Sc(600), Sc(R), Sc(20), kAttributesPanel);
      if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(20), Sc(R + 25), 33, 0, 0, 0);
      if (Arrow(0, 40, R, kAttributesPanel)) {
        switch (k) {
          case 0: v = std::min(v + 1, kMaxDecks); break;  // the shoe holds eight decks
          case 1: v = std::min(v + 1, 1); break;
          // Runs through 0 to 13 and wraps: 13 goes up to 0, and 0 goes down to 13.
          case 2: v = v + 1 >= 14 ? 0 : v + 1; break;
          // Going up wraps from 99 to 0, but the down arrow stops at 0.
          case 3: v = v + 1 >= 100 ? 0 : v + 1; break;
          default: v = v + 1 >= 2 ? 0 : v + 1; break;
        }
      }
      if (Arrow(1, 100, R, kAttributesPanel)) {
        switch (k) {
          case 0: case 1: case 3: v = std::max(v - 1, 0); break;
          case 2: v = v - 1 < 0 ? 13 : v - 1; break;
          default: v = v - 1 < 0 ? 1 : v - 1; break;
        }
      }
    }
    if (RunCardforgeWord(font, "enter description", 200, 277, 24, kAttributesPanel)) {
      gCardforgeAttributesPage = 2;
      gCardforgeTextEntry = 1;
    }
    if (frontEnd) frontEnd->menuFrame.DrawEdge(Sc(20), Sc(297), 33, 0, 0, 0);
    if (RunCardforgeWord(font, "close", 300, 313, 24, kAttributesPanel)) gCardforgeAttributesPage = 0;
  }
  // A separate test rather than an else, so the description opened just above is drawn in the same
  // call.
  if (gCardforgeAttributesPage == 2) {
    Backdrop(frontEnd, 20, 20, 760, 540);
    if (frontEnd) frontEnd->menuFrame.DrawBox(Sc(20), Sc(20), 38, 27);
    // A description too long for the page in size 14 is drawn smaller (the
    // page does not scroll).
    constexpr const char* kDescriptionPanel = "description page";
    const Rect room = BoxFrameInterior(Sc(20), Sc(20), 38, 27);
    NotePanel(kDescriptionPanel,
              UnionOf(Rect{Sc(20), Sc(20), Sc(780), Sc(560)}, BoxFrameExtent(Sc(20), Sc(20), 38, 27)), room);
    const int size = font.FitWrapped(definition.description, Sc(14), Sc(760), room.bottom - Sc(30));
    font.DrawWrapped(definition.description, Sc(25), Sc(30), size, Sc(760), 1);
    NoteFontWrapped(font, definition.description, Sc(25), Sc(30), size, Sc(760), kDescriptionPanel);
    // EnterText returns 0 when the typing ends, which leads back to the page of fields.
    if (EnterText(definition.description, sizeof definition.description) == 0) {
      gCardforgeTextEntry = 0;
      gCardforgeAttributesPage = 1;
    }
  }
  // Stands outside the page tests, so title typing goes on until EnterText ends it, whichever page
  // is showing.
  if (gCardforgeTitleEntry == 1 && EnterText(definition.title, sizeof definition.title) == 0) {
    gCardforgeTextEntry = gCardforgeTitleEntry = 0;
  }
}

// The steps run in a fixed order, and later ones rely on the state left by earlier ones.
// editExisting goes through to the save, where it chooses the folder.
int CardTable::RunCardforgeEditor(int32_t editExisting) {
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  // The selected stack always names one of the tables' stacks.
  gCardforgeSelectedStack = std::clamp(gCardforgeSelectedStack, 0, kCardforgeStacks - 1);
  // 1. Escape leaves without saving.
  if (Down(kDikEsc) && gCardforgeTextEntry == 0) {
    // The next entry then starts from an empty game unless a load is waiting.
    gCardforgeEditorReset = 1;
    gCardforgeEditorPage = 0;  // the next game starts with the panel closed
    gEscReady = 0;  // the menu it returns to does not take the same press
    return 0;
  }
  // 2. The stack clipboard.
  if (CtrlDown() && gKeyReleased) {
    CardforgeStack& s = stacks[gCardforgeSelectedStack];
    CardforgeStackRecord& r = definition.stacks[gCardforgeSelectedStack];
    int32_t* rule = definition.rules[gCardforgeSelectedStack].words;
    CardforgeStackClipboard& c = gCardforgeClipboard;
    if (Down(kDikC)) {
      // Closing the key gate makes one key press act once, however long the keys are held.
      gKeyReleased = 0;
      // Position, cards and extra attributes are left out of the copy, so a paste changes how a
      // stack behaves but not where it lies or what it holds.
      std::memcpy(c.attributes, s.attributes, sizeof c.attributes);
      std::memcpy(c.ruleWords, rule, sizeof c.ruleWords);
      c.stackType = s.type;
      c.fanStepX = s.fanDx;
      c.fanStepY = s.fanDy;
      c.faceUpOnDeal = s.faceUpOnDeal;
      c.collision = s.collision;
      std::memcpy(c.stackText, r.stackText, sizeof c.stackText);
    } else if (Down(kDikD)) {
      gKeyReleased = 0;
      // Pastes the text alone and leaves the stack's type, rules and attributes as they are.
      std::memcpy(r.stackText, c.stackText, sizeof r.stackText);
      r.stackText[sizeof r.stackText - 1] = 0;
    } else if (Down(kDikV)) {
      gKeyReleased = 0;
      std::memcpy(s.attributes, c.attributes, sizeof c.attributes);
      std::memcpy(rule, c.ruleWords, sizeof c.ruleWords);
      s.type = c.stackType;
      s.fanDx = c.fanStepX;
      s.fanDy = c.fanStepY;
      s.faceUpOnDeal = c.faceUpOnDeal;
      s.collision = c.collision;
      std::memcpy(r.stackText, c.stackText, sizeof r.stackText);
      r.stackText[sizeof r.stackText - 1] = 0;
      // The fan steps have just been replaced, so the flag that depends on them must follow.
      s.stacked = s.fanDx == 0 && s.fanDy == 0 ? 1 : 0;
    }
  }
  // 3, 4. Delete drops the last stack; the arrow keys step the selection.
  if (gKeyReleased && gCardforgeTextEntry == 0) {
    if (Down(kDikDelete)) {
      gKeyReleased = 0;
      // Takes away the highest-numbered stack, whichever one is selected, so no other stack
      // changes its number.
      definition.stackCount = std::max(0, StackCount() - 1);
    } else if (Down(kDikRight)) {
      gKeyReleased = 0;
      // The selection moves just while a panel is open and stops at the first and last stack, but
      // the key press is used up either way.
      if (gCardforgeEditorPage != 0 && gCardforgeSelectedStack < StackCount() - 1) {
        ++gCardforgeSelectedStack;
        gCardforgeRepositionPanel = 1;
      }
    } else if (Down(kDikLeft)) {
      gKeyReleased = 0;
      if (gCardforgeEditorPage != 0 && gCardforgeSelectedStack > 0) {
        --gCardforgeSelectedStack;
        gCardforgeRepositionPanel = 1;
      }
    }
  }
  // 5, 6. A new game, or the library game asked for.
  if (gCardforgeEditorReset == 1) {
    // The reset must come before the load, since it clears the definition and the edited file's
    // name. It also looks at loadRequest, which is therefore still set at this point.
    gCardforgeEditorReset = 0;
    ResetCardforgeEditor();
  }
  if (loadRequest == 1) {
    // Cleared before the attempt, so a file that cannot be read gives one message and is not tried
    // again every frame.
    loadRequest = 0;
    std::string message;
    if (LoadCardGameDefinition(gCardforgeGamePath, &definition, &message)) {
      // Mode 1 deals each stack its cards at once and keeps the others in the shoe for further
      // editing.
      StartCardforgeGame(1);
      // Stored after a successful load, so a later save under the same path counts as this game's
      // own file.
      std::snprintf(gCardforgeEditedFile, sizeof gCardforgeEditedFile, "%s",
                    plat::ResolvePath(gCardforgeGamePath).c_str());
    } else {
      plat::ShowError(message);
    }
  }
  // 7. The table.
  DrawEditorTable();
  // 8. The bottom buttons, live while no stack page is open.
  const bool live = gCardforgeEditorPage == 0;
  {
    // Each is its word, lit and pressed where it is drawn.
    const char* placing = editorMouseMode == 1 ? "accept" : "new stack";
    const Rect placingBox{Sc(25), Sc(575), Sc(25) + font.MeasureText(placing, Sc(18)), Sc(575) + Sc(18)};
    if (live) NotePressable(placing, "", placingBox);
    const bool over =
        live && BobOverlapsRect(&gPointerBob, placingBox.left, placingBox.top, placingBox.Width(), placingBox.Height());
    font.DrawText(placing, Sc(25), Sc(575), Sc(18), 1, over ? 3 : 1, 0);
    NoteFontText(font, placing, Sc(25), Sc(575), Sc(18), "");
    // Recorded before the chain below changes editorMouseMode, on which this test depends.
    if (over && gClickReady && (gMouseButtons[0] || (editorMouseMode == 1 && gMouseButtons[1]))) {
      NotePressTaken(placing, "", placingBox);
    }
    if (over && gClickReady) {
      // The first press opens the panel; in the open panel a left press accepts from left to right
      // and a right press from right to left. The else-if chain keeps one press from doing both.
      if (editorMouseMode != 1 && gMouseButtons[0]) {
        gClickReady = 0;
        gClickHeld = 1;
        editorMouseMode = 1;
      } else if (editorMouseMode == 1 && gMouseButtons[0]) {
        gClickReady = 0;
        gClickHeld = 1;
        editorMouseMode = 2;
      } else if (editorMouseMode == 1 && gMouseButtons[1]) {
        gClickReady = 0;
        gClickHeld = 1;
        editorMouseMode = 3;
      }
    }
    // After a successful save the editor leaves and asks for a reset, so the next visit starts
    // empty. A failed save falls through and the editor goes on.
    if (RunCardforgeWord(font, "save", 650, 575, 20, "", live) && SaveCardforgeEditorGame(editExisting)) {
      gInputAction = kInputRescanLibrary;
      gCardforgeEditorReset = 1;
      return 0;
    }
    if (RunCardforgeWord(font, "game attributes", 320, 575, 20, "", live)) {
      gCardforgeAttributesPage = 1;
      gCardforgeEditorPage = 0;
    }
  }
  // 9. The stacks.
  DrawStackOutlines();
  for (int i = 0; i < StackCount(); ++i) LayoutStack(&stacks[i], -1, 0, 0, 0);
  // 10. Placing new stacks.
  if (editorMouseMode == 1) RunPlacementPanel();
  // Runs in the same frame as the accepting press; the panel is no longer drawn, because the mode
  // has already moved on from 1.
  if (editorMouseMode == 2 || editorMouseMode == 3) CreateEditorStacks();
  // 11. A right press on a stack selects it.
  gCardforgeHoverStack = -1;
  // The loop does not stop at the first hit: later stacks are drawn over earlier ones, so the last
  // hit is the one on top.
  for (int i = 0; i < StackCount(); ++i) {
    // The hit test gets a fresh copy for each stack, so the real pointer sprite stays as it is.
    BOB probe = gPointerBob;
    int32_t index = -1;
    if (stacks[i].HitTestPointer(&probe, &index, 1)) {
      gCardforgeHoverStack = i;
      gCardforgeHoverCard = index;
    }
  }
  if (gCardforgeHoverStack >= 0 && gMouseButtons[1]) {
    gCardforgeSelectedStack = gCardforgeHoverStack;
    // A page that is already open stays open and turns to the newly selected stack.
    if (gCardforgeEditorPage == 0) gCardforgeEditorPage = 1;
    gClickReady = 0;
    gCardforgeRepositionPanel = 1;
  }
  // 12. The stack panel.
  if (gCardforgeEditorPage != 0) {
    if (gCardforgeRepositionPanel) {
      gCardforgeRepositionPanel = 0;
      // The frame begins 85 below this position, so -75 puts its top at y 10.
      gCardforgePanelY = -75;
      const int x = static_cast<int>(stacks[gCardforgeSelectedStack].x);
      const int right = gCardforgeEditorPage == 1 ? 215 : 295;
      // The panel goes to the right of the stack unless it would pass 780. On the layout page a
      // stack at 300 reaches 515 and gets X 395; one at 600 would reach 815, so X becomes 505.
      gCardforgePanelX = x + right > 780 ? x - 95 : x + 95;
    }
    // Each page is kept on the screen as it is drawn: a stack near an edge,
    // or moved off the table, and a page wider or taller than the one the
    // panel was placed for, never put a control out of reach.
    for (int page : {20, 2, 10}) {
      // The page is read again on each pass, so a switch to a page later in the list shows in the
      // same frame.
      if (gCardforgeEditorPage != page) continue;
      KeepCardforgePanelOnScreen(page);
      RunStackAttributePage();
    }
    bool skipRest = false;
    for (int page : {3, 4, 5, 6}) {
      if (skipRest || gCardforgeEditorPage != page) continue;
      KeepCardforgePanelOnScreen(page);
      const int result = RunRulesPage();
      // A result of 1 ends the frame at once, without the game attributes page; 2 skips the
      // remaining stack pages but still runs it.
      if (result == 1) return 1;
      if (result == 2) skipRest = true;
    }
    // Tested last, so a return to the layout page from one of the others is drawn without a frame
    // in between.
    if (!skipRest && gCardforgeEditorPage == 1) {
      KeepCardforgePanelOnScreen(1);
      RunLayoutPage();
    }
  }
  // 13. The game attributes, the description and the title.
  RunGameAttributesPage();
  return 1;
}
