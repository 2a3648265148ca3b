// The Cardforge player: deals the library's current game, lets the player
// drag, throw and drop cards under the game's rules, deals from the deck,
// and offers the in-game menu, the stacks' help texts and saved tables.
#include "tablegames/cardforge/CardforgePlayer.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/AssetScans.h"
#include "common/FrontEnd.h"
#include "common/FrameState.h"
#include "common/ScreenStates.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "platform/Dialog.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"
#include "tablegames/cardforge/CardforgeSave.h"
#include "tumblix/Arena.h"

int32_t gCardforgePhase = 1;
int32_t gCardforgeRestart = 1;
int32_t gCardforgeHelpStack = -1;
int32_t gCardforgeDragging = 0;
int32_t gCardforgeDragSource = 0;
int32_t gCardforgeSingleCard = 0;
int32_t gCardforgeGrabOffset[2] = {};
int32_t gCardforgeThrow[2] = {};
int32_t gCardforgeBanner = 0;
float gCardforgeBannerTimer = 0;
int32_t gCardforgeClear[2] = {};
int32_t gCardforgeEditRequest = 0;

const CardforgeMenuItem kCardforgeMenu[kCardforgeMenuItems] = {
    {"restart game", 20, 60},  {"next game", 20, 110},  {"previous game", 20, 160}, {"save game", 20, 210},
    {"load game", 20, 260},    {"resume game", 20, 310}, {"rules off", 20, 360},    {"edit card game", 20, 410},
    {"help", 20, 460},         {"main menu", 320, 575},
};

namespace {

constexpr int kDikEsc = 0x01, kDik1 = 0x02, kDik3 = 0x04, kDikR = 0x13, kDikF1 = 0x3B, kDikF2 = 0x3C;
constexpr int kInputRestart = 100, kInputNextGame = 8, kInputPreviousGame = 7;
constexpr uint16_t kPanelColour = 0x2105, kRimColour = 0xBDF7;

bool Down(int code) { return gKeyState[code] != 0; }
int Sc(double v) { return static_cast<int>(v * gUiScale); }

int32_t gLastPointer[2] = {};

// The stacks' names in the press record.
const char* StackName(int i) {
  static const char* const kNames[] = {"stack 1",  "stack 2",  "stack 3",  "stack 4",  "stack 5",  "stack 6",
                                       "stack 7",  "stack 8",  "stack 9",  "stack 10", "stack 11", "stack 12",
                                       "stack 13", "stack 14", "stack 15", "stack 16", "stack 17", "stack 18",
                                       "stack 19", "stack 20"};
  return i >= 0 && i < static_cast<int>(sizeof kNames / sizeof kNames[0]) ? kNames[i] : "stack";
}
// The moving cards are on their way to the discard stack and land nowhere else.
bool gToDiscard = false;
bool gPointerSeen = false;

// A slate panel with a light one-pixel rim.
void DrawPanel(int x, int y, int w, int h) {
  if (!gBackBuffer) return;
  const Rect inside{x, y, x + w, y + h};
  FillSurface(gBackBuffer, kPanelColour, &inside);
  const Rect edges[4] = {
      {x, y, x + w, y + 1}, {x, y + h - 1, x + w, y + h}, {x, y, x + 1, y + h}, {x + w - 1, y, x + w, y + h}};
  for (const Rect& r : edges) FillSurface(gBackBuffer, kRimColour, &r);
}

// The game's title, at (340, 10) in size 32 when it ends on the screen. A
// longer one moves left the least that ends it there, but not past x 240
// (right of the menu's panel); one longer still is drawn smaller there, down
// to size 16, and cut with three full stops where even that is too wide.
struct TitlePlace {
  int x, size, cut;  // cut: the characters kept before the stops, 0 all
};
TitlePlace PlaceTitle(const BitmapFont& font, const char* title) {
  const int right = Sc(800);
  const int x = std::max(Sc(240), std::min(Sc(340), right - font.MeasureText(title, Sc(32))));
  int cut = 0;
  const int size = font.FitText(title, Sc(32), Sc(16), right - x, &cut);
  return TitlePlace{x, size, cut};
}

void DrawTitle(BitmapFont& font, const char* title, bool note) {
  const TitlePlace at = PlaceTitle(font, title);
  font.DrawText(title, at.x, Sc(10), at.size, 1, 1, at.cut);
  if (note) NoteFontTextCut(font, title, at.x, Sc(10), at.size, at.cut, "");
}

// The throw velocity of one axis from the pointer's motion: small flicks are
// made into a throw, and no throw goes beyond 45.
int32_t ThrowComponent(int32_t t, int32_t other, int32_t otherLimit) {
  if (t < 0) {
    if (t > -10 && t < -1 && std::abs(other) < otherLimit) t = -14;
  } else if (t > 1 && t < 10 && std::abs(other) < otherLimit) {
    t = 14;
  }
  return std::clamp(t, -45, 45);
}

}  // namespace

void ThrowVelocity(const int32_t sample[2], float* vx, float* vy) {
  const int32_t tx = ThrowComponent(sample[0], sample[1], sample[0] < 0 ? 5 : 7);
  const int32_t ty = ThrowComponent(sample[1], tx, 7);
  *vx = static_cast<float>(tx);
  *vy = static_cast<float>(ty);
}

int CardTable::PlayCardforgeGame(int32_t mode) {
  CardforgeStack& moving = Moving();
  // The front end's font (the card table's own until the front end is set).
  BitmapFont& font = frontEnd ? frontEnd->font : this->font;
  // Every frame of a press held on Ctrl+A's overlay over the table is seen,
  // so that none of it acts on the table after it leaves the overlay.
  TablePressOnOverlay();
  // 1. The quick slots: 1..3 write, Shift+1..3 read.
  for (int code = kDik1; code <= kDik3; ++code) {
    if (!Down(code) || !gKeyReleased) continue;
    gKeyReleased = 0;
    const std::string path = CardforgeSlotPath(code - kDik1 + 1);
    if (IsShiftDown()) {
      if (LoadCardforgeTable(path.c_str())) gCardforgeDragging = gCardforgeSingleCard = 0;
    } else {
      SaveCardforgeTable(path.c_str());
    }
    break;
  }
  // 2. The throw sample.
  if (gPointerSeen) {
    gCardforgeThrow[0] = gPointerX - gLastPointer[0];
    gCardforgeThrow[1] = gPointerY - gLastPointer[1];
  }
  gPointerSeen = true;
  gLastPointer[0] = gPointerX;
  gLastPointer[1] = gPointerY;
  // 3, 4. Restart requests.
  if ((Down(kDikR) && IsShiftDown() && gKeyReleased) || gInputAction == kInputRestart) {
    gInputAction = -1;
    gKeyReleased = 0;
    gCardforgeRestart = 1;
  }
  if (mode == 2) {
    gCardforgeRestart = 1;
    return 1;
  }
  // 5. Esc opens the in-game menu.
  if (Down(kDikEsc) && gKeyReleased && gCardforgePhase == 2) {
    gKeyReleased = 0;
    gCardforgePhase = 10;
  }
  // 6. Load and start the current game.
  if (gCardforgeRestart == 1) {
    gCardforgeRestart = 0;
    moving.count = 0;
    gCardforgeDragging = gCardforgeSingleCard = 0;
    gToDiscard = false;
    gCardforgeHelpStack = -1;
    std::string message;
    const char* path = gCardforgeGamePath;
    if (path && *path && !LoadCardGameDefinition(path, &definition, &message)) plat::ShowError(message);
    dealCursor = 0;
    gCardforgeBanner = 1;
    gCardforgeBannerTimer = 0;
    StartCardforgeGame(mode == 1 ? 2 : 0);
    gCardforgePhase = deckStackIndex < 0 || mode == 1 ? 2 : 0;
  }
  // 7. The table.
  DrawPlayTable();
  const int n = StackCount();
  if (gCardforgePhase == 10) {
    // 8. The in-game menu.
    constexpr const char* kMenuPanel = "cardforge menu";
    DrawPanel(Sc(10), Sc(56), Sc(220), Sc(450));
    NotePanel(kMenuPanel, Rect{Sc(10), Sc(56), Sc(230), Sc(506)},
              Rect{Sc(10) + 1, Sc(56) + 1, Sc(230) - 1, Sc(506) - 1});
    DrawTitle(font, definition.title, true);
    for (int k = 0; k < kCardforgeMenuItems; ++k) {
      const CardforgeMenuItem& item = kCardforgeMenu[k];
      const char* label = k == 6 ? (definition.useRules == 0 ? "rules off" : "rules on") : item.label;
      // The item is drawn, lit and pressed in its hover rectangle, grown to
      // hold its letters where they stand outside it; where Ctrl+A's overlay
      // lies over the table, the pointer is the overlay's.
      const Rect box = TextControlBox(font, label, Sc(item.x), Sc(item.y), Sc(24),
                                      Rect{Sc(item.x), Sc(item.y), Sc(item.x) + Sc(120), Sc(item.y) + Sc(18)});
      const bool over = RectsOverlap(gPointerX, gPointerY, 1, 1, box.left, box.top, box.Width(), box.Height()) != 0 &&
                        !PointerOnTableOverlay();
      font.DrawText(label, Sc(item.x), Sc(item.y), Sc(24), 1, over ? 3 : 1, 0);
      // "main menu" lies under the table, outside the menu's panel.
      const char* panel = k == 9 ? "" : kMenuPanel;
      NoteFontText(font, label, Sc(item.x), Sc(item.y), Sc(24), panel);
      NoteTablePressable(item.label, panel, box);
      if (!over || !gMouseButtons[0] || !gClickReady || TablePressOnOverlay()) continue;
      NotePressTaken(item.label, panel, box);
      gClickReady = 0;
      switch (k) {
        case 0: gInputAction = kInputRestart; break;
        case 1: gInputAction = kInputNextGame; break;
        case 2: gInputAction = kInputPreviousGame; break;
        case 3:
        case 4: {
          const std::string path = CardforgeNamedSavePath(definition.title);
          if (path.empty()) {
            plat::ShowError("This game's title leaves nothing for a file name: it has no save of its own.");
          } else if (k == 3) {
            SaveCardforgeTable(path.c_str());
          } else if (LoadCardforgeTable(path.c_str())) {
            gCardforgeDragging = gCardforgeSingleCard = 0;
          }
          gCardforgePhase = 2;
          break;
        }
        case 5: gCardforgePhase = 2; break;
        case 6: definition.useRules = definition.useRules == 0 ? 1 : 0; break;
        case 7:
          gArena.screenState = ScreenEditors;
          gCardforgeEditRequest = 1;
          loadRequest = 1;
          gCardforgePhase = 0;
          gCardforgeRestart = 1;
          break;
        case 8: gCardforgePhase = 15; break;
        case 9: gCardforgeRestart = 1; return 0;
        default: break;
      }
    }
  } else if (gCardforgePhase == 15) {
    // 9. Help: each stack's text beside it.
    if (Down(kDikEsc) && gKeyReleased) {
      gKeyReleased = 0;
      if (gCardforgeHelpStack >= 0) gCardforgeHelpStack = -1;
      else gCardforgePhase = 2;
    }
    int hover = -1, hoverIndex = -1;
    // Where Ctrl+A's overlay lies over the table, the pointer is its.
    const bool onOverlay = PointerOnTableOverlay();
    for (int i = 0; i < n; ++i) {
      NoteStackCards(StackName(i), stacks[i], 0);
      int32_t index = -1;
      if (!onOverlay && stacks[i].HitTestPointer(&gPointerBob, &index, 0)) {
        hover = i;
        hoverIndex = index;
      }
    }
    if (hover >= 0 && (gMouseButtons[0] || gMouseButtons[1]) && gClickReady && !TablePressOnOverlay()) {
      NoteStackCardTaken(StackName(hover), stacks[hover], hoverIndex, 0);
      gClickReady = 0;
      gCardforgeHelpStack = hover;
    }
    DrawStackOutlines();
    for (int i = 0; i < n; ++i) {
      const bool shown = i == hover && stacks[i].type != kStackDeck;
      LayoutStack(&stacks[i], shown ? hoverIndex : -1, 0, shown ? 1 : 0, 0);
    }
    if (gCardforgeHelpStack >= 0 && gCardforgeHelpStack < n && definition.stacks[gCardforgeHelpStack].stackText[0]) {
      const CardforgeStack& s = stacks[gCardforgeHelpStack];
      const int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
      // Right of the stack; left of it from x 550 on, and also where the
      // right side would run off the screen (the box with its frame is 245
      // wide).
      const bool left = sx >= 550 || sx + 70 + BoxFrameExtent(0, 0, 12, 23).right > Sc(800);
      const int bx = left ? sx - 290 : sx + 70;
      const int by = sy < 125 ? sy : sy - static_cast<int>((sy - 125) * gUiScale);
      DrawPanel(bx, by, Sc(240), Sc(460));
      boxFrames.DrawBox(bx, by, 12, 23);
      // A text too long for the panel in size 16 is drawn smaller.
      const char* text = definition.stacks[gCardforgeHelpStack].stackText;
      const Rect room = BoxFrameInterior(bx, by, 12, 23);
      const int size = font.FitWrapped(text, Sc(16), Sc(230), room.bottom - (by + 7));
      font.DrawWrapped(text, bx + 7, by + 7, size, Sc(230), 1);
      NotePanel("stack help", UnionOf(Rect{bx, by, bx + Sc(240), by + Sc(460)}, BoxFrameExtent(bx, by, 12, 23)), room);
      NoteFontWrapped(font, text, bx + 7, by + 7, size, Sc(230), "stack help");
    }
  } else if (gCardforgePhase == 0) {
    // 10. The animated deal, then the clearing step when the game asks for it.
    if (AnimateDealToCounts() == 0) {
      const int32_t v = definition.clearCardsFromTable;
      const bool discard = discardStackIndex >= 0 && discardStackIndex < n && stacks[discardStackIndex].type == kStackDiscard;
      if (v > 0 && discard) {
        gCardforgeClear[0] = discardStackIndex;
        gCardforgeClear[1] = v == 1 ? 14 : v;
        gCardforgePhase = 3;
      } else {
        gCardforgePhase = 2;
      }
    }
  } else if (gCardforgePhase == 3) {
    // 11.
    if (AnimateCollectCards(gCardforgeClear[0], gCardforgeClear[1], 0) == 0) gCardforgePhase = 2;
  } else if (gCardforgePhase == 4) {
    // 12. Everything but the foundations back into the deck, then a new deal.
    if (deckStackIndex < 0 || AnimateCollectCards(deckStackIndex, 0, 1) == 0) {
      if (deckStackIndex >= 0) ShuffleStack(&stacks[deckStackIndex]);
      gCardforgePhase = deckStackIndex >= 0 ? 0 : 2;
    }
  } else if (gCardforgePhase == 2) {
    PlayCardforgeFrame();
  }
  // 14. F1 back to the card-games menu, F2 to the main menu.
  if (Down(kDikF1) && gKeyReleased) {
    gKeyReleased = 0;
    gCardforgeRestart = 1;
    gFromCardMenu = 1;
    return 0;
  }
  if (Down(kDikF2) && gKeyReleased) {
    gKeyReleased = 0;
    gCardforgeRestart = 1;
    return 0;
  }
  // 15. The title banner.
  if (gCardforgeBanner) {
    // Over the menu's own title it is the same text in the same place.
    DrawTitle(font, definition.title, gCardforgePhase != 10);
    gCardforgeBannerTimer += 1.0f / (gSpeedFactor > 0 ? gSpeedFactor : 1.0f);
    if (gCardforgeBannerTimer > 60) gCardforgeBanner = 0;
  }
  return 1;
}

void CardTable::PlayCardforgeDrop(int32_t d) {
  CardforgeStack& moving = Moving();
  const int n = StackCount();
  if (d < 0 || d >= n) return;
  CardforgeStack& dest = stacks[d];
  // 1. A play off a foundation makes this stack one too.
  if (definition.rules[d].words[kRuleAddToFoundation] == 1 && playOffTarget >= 0 && playOffTarget < n &&
      stacks[playOffTarget].type == kStackFoundation) {
    dest.type = kStackFoundation;
  }
  // 2. What the drop does. The discard plays need a discard stack: without
  // one the cards fly back.
  const bool discard = discardStackIndex >= 0 && discardStackIndex < n && stacks[discardStackIndex].type == kStackDiscard;
  const int32_t play = dest.attributes[kAttrStackPlay];
  const int32_t oldCount = dest.count;
  if (play == 0 || dest.count == 0) {
    AppendStackCards(&moving, &dest);
  } else if (play == 1 && discard) {
    moving.source = gCardforgeDragSource = discardStackIndex;
    gToDiscard = true;
  } else if (play == 2 && discard) {
    AppendStackCards(&moving, &dest);
    dest.MoveOneCard(&moving, oldCount - 1, kFaceUp);
    moving.source = gCardforgeDragSource = discardStackIndex;
    gToDiscard = true;
  } else if (play == 3 && discard) {
    dest.MoveOneCard(&moving, dest.count - 1, kFaceUp);
    moving.source = gCardforgeDragSource = discardStackIndex;
    gToDiscard = true;
  }
  // 3. Close the gaps of emptied stacks while a pass moves cards.
  if (definition.deleteEmptyStacks == 1) {
    for (int pass = 0; pass < kCardforgeStacks; ++pass) {
      const int g = FirstEmptyStack();
      if (g < 0) break;
      const int before = stacks[g].count;
      CloseStackGap(g);
      if (stacks[g].count == before) break;
    }
  }
}

void CardTable::PlayCardforgeFrame() {
  CardforgeStack& moving = Moving();
  const int n = StackCount();
  // 1. Which stack lies under the pointer, or under the moving cards. A
  // press takes the deck, and the cards of any other stack. Where Ctrl+A's
  // overlay lies over the table, the pointer is its: no card there is lit,
  // offered or taken, nor by a press held since the pointer lay on it.
  const bool onOverlay = PointerOnTableOverlay();
  const bool overlayPress = TablePressOnOverlay();
  if (moving.count == 0) {
    for (int i = 0; i < n; ++i) {
      const CardforgeStack& s = stacks[i];
      if (definition.deleteEmptyStacks == 1 && s.count == 0 && s.type == kStackRegular && i != moving.source) break;
      if (s.type == kStackDeck || s.count > 0) NoteStackCards(StackName(i), s, 0);
    }
  }
  hoverStack = dropStack = -1;
  playOffTarget = -1;
  int32_t dropCard = -1;
  for (int i = 0; i < n; ++i) {
    CardforgeStack& s = stacks[i];
    if (definition.deleteEmptyStacks == 1 && s.count == 0 && s.type == kStackRegular && i != moving.source) break;
    int32_t index = -1;
    bool hit = false;
    if (moving.count == 0) {
      if (!onOverlay && s.HitTestPointer(&gPointerBob, &index, 0)) {
        hoverStack = i;
        hoverCard = index;
        hit = true;
      }
    } else if (s.HitTest(moving, &index, 0)) {
      dropStack = i;
      dropCard = index;
      hit = true;
    }
    if (!hit) continue;
    bool covered = false;
    if (s.collision == 1) {
      for (int j = i + 1; j < n && !covered; ++j) {
        int32_t ignored = 0;
        covered = stacks[j].count > 0 && stacks[j].HitTest(s, &ignored, 1);
      }
    }
    if (!covered) break;
    if (moving.count == 0) hoverStack = -1;
    else dropStack = -1;
  }
  // 2. The table.
  DrawStackOutlines();
  for (int i = 0; i < n; ++i) {
    if (i == hoverStack) {
      LayoutStack(&stacks[i], hoverCard, 0, 0, 0);
    } else if (i == dropStack && stacks[i].type != kStackDeck) {
      const int refused = CanPlayOnStack(moving, i) ? 0 : 1;
      LayoutStack(&stacks[i], dropCard, 0, refused, 0);
    } else {
      LayoutStack(&stacks[i], -1, 0, 0, 0);
    }
  }
  const bool click = (gMouseButtons[0] || gMouseButtons[1]) && gClickReady && !overlayPress;
  // 3. A click on a stack: the deck deals, another stack gives up cards.
  if (click && hoverStack >= 0) {
    CardforgeStack& h = stacks[hoverStack];
    if (h.type == kStackDeck || (h.count > 0 && moving.count == 0)) {
      NoteStackCardTaken(StackName(hoverStack), h, hoverCard, 0);
    }
    if (h.type == kStackDeck) {
      if (reshufflesDone < definition.reshuffleCount) {
        ++reshufflesDone;
        gCardforgePhase = 4;
      }
      DealFromDeck(hoverStack);
      gClickHeld = 1;
      gClickReady = 0;
    } else if (h.count > 0 && moving.count == 0) {
      gClickHeld = 1;
      gClickReady = 0;
      if (CanTakeCards(hoverStack, hoverCard) || definition.useRules == 0) {
        gCardforgeDragging = 1;
        const int32_t at = std::clamp(hoverCard, 0, h.count - 1);
        if (h.attributes[kAttrGrabAll] == 1) {
          h.MoveCardRange(&moving, 0, kFaceUp);
          gCardforgeSingleCard = 0;
        } else if (gMouseButtons[1]) {
          h.MoveOneCard(&moving, at, kFaceUp);
          gCardforgeSingleCard = 1;
        } else {
          h.MoveCardRange(&moving, at, kFaceUp);
          gCardforgeSingleCard = 0;
        }
        moving.fanDx = h.fanDx;
        moving.fanDy = h.fanDy;
        moving.stacked = 0;
        moving.attributes[kAttrWaterfall] = 0;
        moving.source = hoverStack;
        gCardforgeGrabOffset[0] = h.hitX - gPointerX;
        gCardforgeGrabOffset[1] = h.hitY - gPointerY;
        gCardforgeDragSource = hoverStack;
        moving.x = static_cast<float>(h.hitX);
        moving.y = static_cast<float>(h.hitY);
      }
    }
  }
  // 4. Catching the flying cards.
  const bool buttonDown = gMouseButtons[0] || gMouseButtons[1];
  if (buttonDown && !overlayPress && moving.count > 0 && !gCardforgeDragging &&
      RectsOverlap(gPointerX, gPointerY, 1, 1, static_cast<int>(moving.x), static_cast<int>(moving.y), Sc(60), Sc(100))) {
    // The stack jumps to the pointer; the drag below holds it by the last
    // pick-up's grab offset.
    gCardforgeDragging = 1;
    moving.x = static_cast<float>(gPointerX);
    moving.y = static_cast<float>(gPointerY);
  }
  // 5. Dragging, and the drop when both buttons are up.
  if (gCardforgeDragging) {
    moving.x = static_cast<float>(gPointerX + gCardforgeGrabOffset[0]);
    moving.y = static_cast<float>(gPointerY + gCardforgeGrabOffset[1]);
    moving.drift = 0;
    const int32_t rawX = gCardforgeThrow[0], rawY = gCardforgeThrow[1];
    ThrowVelocity(gCardforgeThrow, &moving.vx, &moving.vy);
    if (!buttonDown) {
      const bool single = gCardforgeSingleCard != 0;
      gCardforgeDragging = gCardforgeSingleCard = 0;
      if (dropStack < 0) {
        // The cards fly back.
      } else if (dropStack == gCardforgeDragSource && !single) {
        // Back where they came from.
      } else if (single) {
        stacks[dropStack].InsertCardFrom(&moving, dropCard + 1, kFaceKeep);
      } else {
        const bool still = rawX >= -1 && rawX <= 1 && rawY >= -1 && rawY <= 1;
        if (CanPlayOnStack(moving, dropStack) || (definition.useRules == 0 && still)) PlayCardforgeDrop(dropStack);
      }
    }
  }
  // 6. Flying: home to where the cards came from, landing on any stack that
  // takes them on the way.
  if (moving.count > 0 && !gCardforgeDragging) {
    const int32_t home = std::clamp(gCardforgeDragSource, 0, kCardforgeStacks - 1);
    if (moving.SlideToward(stacks[home], 1, 0, 0, 0) == 0) {
      moving.MoveCardRange(&stacks[home], 0, kFaceKeep);
    } else {
      LayoutStack(&moving, -1, 0, 0, 0);
    }
    if (moving.count > 0 && !gToDiscard && dropStack >= 0 && dropStack != moving.source &&
        CanPlayOnStack(moving, dropStack)) {
      PlayCardforgeDrop(dropStack);
    }
  }
  if (moving.count > 0) LayoutStack(&moving, -1, 0, 0, 0);
  if (moving.count == 0 || gCardforgeDragging) gToDiscard = false;
}

void CardTable::DealFromDeck(int32_t deckIndex) {
  const int n = StackCount();
  if (deckIndex < 0 || deckIndex >= n) return;
  CardforgeStack& deck = stacks[deckIndex];
  for (int j = 0; j < n; ++j) {
    if (j == deckIndex) continue;
    CardforgeStack& s = stacks[j];
    if (definition.dealToFirstEmpty == 1 && s.count > 0) continue;
    const int32_t fromDeal = s.attributes[kAttrCardsFromDeal];
    if (fromDeal <= 0) continue;
    bool received = false;
    if (deck.count > 0) {
      const int k = std::min(fromDeal, deck.count);
      for (int c = 0; c < k; ++c) deck.MoveOneCard(&s, deck.count - 1, kFaceUp);
      received = k > 0;
    } else {
      const int32_t recycle = s.attributes[kAttrDeckRecycle];
      if (recycle == -1 || recycleCounts[j] < recycle) {
        ++recycleCounts[j];
        s.MoveAllCards(&deck, 1, kFaceDown);
      }
    }
    if (definition.dealToFirstEmpty == 1 && received) break;
  }
}
