// The dominoes play screen: the person (player 0) against up to nine
// computer players. Deals, turns, the person's drag and drop, the computer's
// delay and choice, the boneyard and passing, the slide of each played bone,
// the end of a deal by an empty hand or a blocked table, and the scores.
#include <algorithm>
#include <cstdio>

#include "common/FrontEnd.h"
#include "engine/BitmapFont.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "options/MenuScreens.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/TableOverlay.h"

namespace {

constexpr int kDikEsc = 0x01, kDikW = 0x11, kDikR = 0x13, kDikP = 0x19, kDikA = 0x1E, kDikD = 0x20,
              kDikF1 = 0x3B, kDikF2 = 0x3C;
constexpr float kComputerDelay = 100.0f;  // frame units a computer player thinks
constexpr float kDealShown = 600.0f;      // frame units a finished deal stays on the table

int Sc(double v) { return static_cast<int>(v * gUiScale); }
bool Held(int code) { return gKeyState[code] != 0; }
bool KeyTaken(int code) {
  if (!gKeyReleased || !Held(code)) return false;
  gKeyReleased = 0;
  return true;
}
// The pointer sprite's rectangle overlaps the rectangle, and the pointer is
// not on Ctrl+A's overlay over the table.
bool PointerIn(int x, int y, int w, int h) {
  return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0 && !PointerOnTableOverlay();
}

int32_t PipTotal(const DominoesGame& g, int player) {
  int32_t total = 0;
  for (int s = 0; s < g.HandCount(player); ++s) {
    const int32_t b = g.HandBone(player, s);
    if (b >= 0) total += g.bones[b].pipA + g.bones[b].pipB;
  }
  return total;
}

}  // namespace

void DominoesGame::ClampSetup() {
  playerCount = std::clamp(playerCount, 1, kMaxDominoPlayers);
  startingBones = std::clamp(startingBones, 1, kBoneCount / playerCount);
}

int32_t DominoesGame::TakeFromBoneyard(int player) {
  if (player < 0 || player >= kMaxDominoPlayers) return -1;
  const int32_t k = HandCount(player);
  if (k >= kBoneCount) return -1;
  int32_t left = 0;
  for (int b = 0; b < kBoneCount; ++b) left += dealt[b] ? 0 : 1;
  boneyardCount = left;
  if (left == 0) return -1;
  // Uniform among the bones still in the boneyard: the n-th of them.
  int32_t n = plat::Random() % left;
  int32_t bone = -1;
  for (int b = 0; b < kBoneCount && bone < 0; ++b) {
    if (!dealt[b] && n-- == 0) bone = b;
  }
  dealt[bone] = 1;
  boneyardCount = left - 1;
  hands[player][k] = bone;
  handCounts[player] = k + 1;
  return bone;
}

void DominoesGame::Deal() {
  ClampSetup();
  std::fill(std::begin(dealt), std::end(dealt), 0);
  for (auto& hand : hands) std::fill(std::begin(hand), std::end(hand), -1);
  std::fill(std::begin(handCounts), std::end(handCounts), 0);
  std::fill(std::begin(highestDoublet), std::end(highestDoublet), -1);
  screen = DominoesScreenState{};
  currentPlayer = 0;
  endCount = 0;
  playCount = 0;
  boneyardCount = kBoneCount;
  lastPlayed = -1;
  selectedSlot = -1;
  drawRequest = 0;
  turnTimer = 0;
  for (int p = 0; p < playerCount; ++p) {
    for (int k = 0; k < startingBones; ++k) {
      const int32_t b = TakeFromBoneyard(p);
      if (b < 0) break;
      if (IsDoublet(b)) highestDoublet[p] = std::max(highestDoublet[p], bones[b].pipA);
      bones[b].x = 10 + 63 * k;
      bones[b].y = 557;
      bones[b].orientation = 1;
    }
  }
  phase = 5;
  int best = -1;
  for (int p = 0; p < playerCount; ++p) {
    if (highestDoublet[p] > best) {
      best = highestDoublet[p];
      currentPlayer = p;
    }
  }
  if (best < 0) currentPlayer = 0;
}

void DominoesGame::ScoreDeal(int32_t dealWinner) {
  int32_t sum = 0, lowest = 0;
  for (int p = 0; p < playerCount; ++p) {
    const int32_t t = PipTotal(*this, p);
    sum += t;
    if (dealWinner < 0 && (p == 0 || t < lowest)) {
      lowest = t;
      winner = p;
    }
  }
  if (dealWinner >= 0) winner = dealWinner;
  phase = 6;
  turnTimer = 0;
  if (rulesKind != kDominoBergen && winner >= 0 && winner < kMaxDominoPlayers) scores[winner] += sum;
}

int DominoesGame::CountPossiblePlays() const {
  int count = 0;
  for (int p = 0; p < std::clamp(playerCount, 0, kMaxDominoPlayers); ++p) {
    for (int s = 0; s < HandCount(p); ++s) {
      const int32_t bone = HandBone(p, s);
      if (bone < 0) continue;
      const int32_t a = bones[bone].pipA, b = bones[bone].pipB;
      for (int e = 0; e < std::clamp(endCount, 0, kMaxLayoutEnds); ++e) {
        const int32_t q = ends[e].pip;
        if (rulesKind == kDominoMatador) {
          if (boneyardCount > 0 || a + q == 7 || b + q == 7 || a + b == 7 || a + b == 0) ++count;
        } else if (useBoneyard == 1 && boneyardCount > 0) {
          ++count;
        } else if (a == q || b == q || a == 0 || b == 0 || q == 0) {
          ++count;
        }
      }
    }
  }
  return count;
}

bool DominoesGame::MayDraw(int player) const {
  return useBoneyard == 1 && boneyardCount >= 2 && HandCount(player) < 10;
}

void DominoesGame::NextPlayer() {
  currentPlayer = playerCount > 0 ? (currentPlayer + 1) % playerCount : 0;
}

int CardTable::PlayDominoes() {
  DominoesGame& g = dominoes;
  DominoesScreenState& s = g.screen;
  BitmapFont* font = frontEnd ? &frontEnd->font : nullptr;
  auto text = [&](const char* str, int x, int y, int size, const char* panel = "") {
    if (!font) return;
    font->DrawText(str, x, y, size, 1, 1, 0);
    NoteFontText(*font, str, x, y, size, panel);
  };
  // Every frame of a press held on Ctrl+A's overlay over the table is seen,
  // so that none of it acts on the table after it leaves the overlay.
  TablePressOnOverlay();

  // 1. The table.
  DrawBob(&dominoesTable, gBackBuffer);

  // 2. Keys: a new deal with fresh scores, the main menu, the set-up.
  if (KeyTaken(kDikR)) {
    g.phase = 0;
    std::fill(std::begin(g.scores), std::end(g.scores), 0);
  }
  if (KeyTaken(kDikEsc) || KeyTaken(kDikF2)) {
    gEscReady = 0;  // taken here, not again by the menu it leaves to
    g.phase = 0;
    return 0;
  }
  if (KeyTaken(kDikF1)) {
    g.phase = 0;
    return -1;
  }

  // 3. A bone from the boneyard: the computer's request, or the person's draw.
  const bool personToPlay = g.currentPlayer == 0;
  if (g.drawRequest == 1 || (s.action == 2 && personToPlay && g.HandCount(0) < 10)) {
    const int cur = g.currentPlayer;
    const int k = g.HandCount(cur);
    const int32_t last = g.HandBone(cur, k - 1);
    const int x = last >= 0 ? g.bones[last].x + 63 : 10;
    const int y = last >= 0 ? g.bones[last].y : 557;
    const int32_t b = g.TakeFromBoneyard(cur);
    if (b >= 0) {
      g.bones[b].x = x;
      g.bones[b].y = y;
      g.bones[b].orientation = 1;
    }
    g.drawRequest = 2;
    if (s.action == 2) s.action = -1;
    gKeyReleased = 0;
  }

  // 4. The person passes.
  if (s.action == 1 && personToPlay) {
    s.action = -1;
    g.NextPlayer();
  }

  // 5. The deal is scored: W, or a blocked table.
  if (KeyTaken(kDikW) || s.action == 5) {
    s.action = -1;
    g.ScoreDeal(-1);
  }

  // 6. New values from the set-up screen.
  if (menuScreens && menuScreens->dominoNewGame) {
    menuScreens->dominoNewGame = 0;
    g.rulesKind = menuScreens->dominoRules;
    g.useBoneyard = menuScreens->dominoBoneyard;
    g.startingBones = menuScreens->dominoStartingBones;
    g.playerCount = menuScreens->dominoPlayers;
    std::fill(std::begin(g.scores), std::end(g.scores), 0);
    g.phase = 0;
  }

  // 7. A new deal.
  if (g.phase == 0) g.Deal();

  char line[64];
  auto drawScores = [&]() {
    const int players = std::clamp(g.playerCount, 1, kMaxDominoPlayers);
    if (g.rulesKind == kDominoTiddlyWink) {
      for (int p = 0; p < players; ++p) {
        // A column is 75 wide with its separator, which stands 2 right of
        // 72 + 75p so that the column's last letter ends before it. A
        // column that would run under the exit button (the ninth) stands
        // below the button.
        const int dy = 78 + 75 * p > Sc(670) ? Sc(5) + Sc(50) : 0;
        std::snprintf(line, sizeof line, "player %d  ", p + 1);
        text(line, 3 + 75 * p, 15 + dy, Sc(14));
        std::snprintf(line, sizeof line, "%d pts", g.scores[p]);
        text(line, 8 + 75 * p, 35 + dy, Sc(16));
        SetBobPosition(&g.lineSprite, 74 + 75 * p, dy);
        DrawBob(&g.lineSprite, gBackBuffer);
        if (ControlWatchOn() && g.lineSprite.state) {
          NoteLine("score separator", "", Rect{g.lineSprite.x, g.lineSprite.y, g.lineSprite.x + g.lineSprite.width,
                                               g.lineSprite.y + g.lineSprite.height});
        }
      }
    } else {
      SetBobPosition(&g.playersPanel, 0, 0);
      DrawBob(&g.playersPanel, gBackBuffer);
      const BOB& bar = g.playersPanel;
      if (ControlWatchOn() && bar.state) {
        const Rect box{bar.x, bar.y, bar.x + bar.width, bar.y + bar.height};
        NotePanel("players bar", box, box);
      }
      for (int p = 0; p < players; ++p) {
        std::snprintf(line, sizeof line, "%d pts", g.scores[p]);
        text(line, 25 + 130 * p, 35, Sc(26), "players bar");
      }
    }
  };
  auto drawLayout = [&]() {
    for (int i = 0; i < std::clamp(g.playCount, 0, kBoneCount); ++i) g.DrawBone(g.played[i], 0);
  };

  // 8. The finished deal: every hand face up in one row, and the winner.
  if (g.phase == 6) {
    if (Held(kDikA)) g.turnTimer = 0;
    drawLayout();
    int slot = 0;
    for (int p = 0; p < std::clamp(g.playerCount, 1, kMaxDominoPlayers); ++p) {
      for (int k = 0; k < g.HandCount(p); ++k, ++slot) {
        const int32_t b = g.HandBone(p, k);
        if (b < 0) continue;
        g.bones[b].x = 10 + 63 * slot;
        g.bones[b].y = 557;
        g.DrawBone(b, 0);
      }
    }
    std::snprintf(line, sizeof line, "player %d won ", g.winner + 1);
    text(line, 50, 75, Sc(16));
    g.turnTimer += gSpeedFactor;
    if (g.turnTimer >= kDealShown) g.phase = 0;
    drawScores();
  }

  // 9. Only a deal in play goes on.
  if (g.phase != 5) {
    if (g.artMissing) text("the dominoes pictures are missing", 50, 110, Sc(16));
    return 1;
  }

  // 10. Playing.
  const int cur = g.currentPlayer;
  const bool person = cur == 0;
  // Under Ctrl+A's overlay the table runs on: where the overlay lies, the
  // pointer is its (PointerIn), and a press held since the pointer lay on it
  // is no click of the table's.
  const bool overlayPress = TablePressOnOverlay();
  const bool click = gMouseButtons[0] && gClickReady && !overlayPress;
  const bool boneyardOpen = g.MayDraw(cur);
  const int bx = Sc(670), by = Sc(560), bw = Sc(128), bh = Sc(35);
  SetBobPosition(&g.buttonSprite, bx, by);
  g.buttonSprite.currFrame = boneyardOpen ? 1 : 0;
  if (g.buttonSprite.state) DrawBob(&g.buttonSprite, gBackBuffer);
  NoteBob(boneyardOpen ? "draw" : "pass", g.buttonSprite, "");
  const Rect drawOrPass{bx, by, bx + bw, by + bh};
  if (person) NoteTablePressable("draw or pass", "", drawOrPass);
  if (person && click && PointerIn(bx, by, bw, bh)) NotePressTaken("draw or pass", "", drawOrPass);
  if (person && ((click && PointerIn(bx, by, bw, bh)) || KeyTaken(boneyardOpen ? kDikD : kDikP))) {
    s.action = boneyardOpen ? 2 : 1;
    gKeyReleased = 0;
    gClickReady = 0;
  }
  SetBobPosition(&g.exitButton, Sc(670), Sc(5));
  DrawBob(&g.exitButton, gBackBuffer);
  NoteBob("exit", g.exitButton, "");
  const Rect exit{Sc(670), Sc(5), Sc(670) + Sc(128), Sc(5) + Sc(50)};
  NoteTablePressable("exit", "", exit);
  if (gMouseButtons[0] && gClickReady && !overlayPress && PointerIn(Sc(670), Sc(5), Sc(128), Sc(50))) {
    NotePressTaken("exit", "", exit);
    gClickReady = 0;
    g.phase = 0;
    return 0;
  }
  drawScores();

  // The hand of the player to play, the person's face up.
  for (int k = 0; k < g.HandCount(cur); ++k) {
    const int32_t b = g.HandBone(cur, k);
    if (b < 0 || (person && k == s.draggedBone)) continue;
    g.DrawBone(b, person ? 0 : 1);
    const Rect bone{g.bones[b].x, g.bones[b].y, g.bones[b].x + 60, g.bones[b].y + 40};
    if (person && s.draggedBone < 0 && s.boneInFlight < 0) NoteTablePressable("bone", "", bone);
    if (person && s.draggedBone < 0 && s.boneInFlight < 0 && gMouseButtons[0] && gClickReady && !overlayPress &&
        PointerIn(g.bones[b].x, g.bones[b].y, 60, 40)) {
      NotePressTaken("bone", "", bone);
      s.savedX = g.bones[b].x;
      s.savedY = g.bones[b].y;
      s.draggedBone = k;
      gClickReady = 0;
      gClickHeld = 1;
    }
  }
  drawLayout();

  // The person's bone follows the pointer; a click lays it, a right click
  // turns it. While the pointer is on Ctrl+A's overlay the bone stays where
  // it is, and a press held since the pointer lay there neither lays nor
  // turns it.
  if (person && s.draggedBone >= 0) {
    const int32_t b = g.HandBone(0, s.draggedBone);
    if (b < 0) {
      s.draggedBone = -1;
    } else {
      Bone& bone = g.bones[b];
      const bool lies = bone.orientation == 1 || bone.orientation == 3;
      if (!PointerOnTableOverlay()) {
        bone.x = gPointerX - (lies ? 30 : 20);
        bone.y = gPointerY - (lies ? 20 : 30);
      }
      g.DrawBone(b, 0);
      if (overlayPress) {
      } else if (gMouseButtons[0] && gClickReady) {
        gClickReady = 0;
        if (g.PlayBone(s.draggedBone, -1, -1) == 1) {
          s.boneInFlight = g.lastPlayed;
        } else {
          bone.x = s.savedX;
          bone.y = s.savedY;
          bone.orientation = 1;
          s.computerChoice = -1;
        }
        g.turnTimer = 0;
        s.draggedBone = -1;
      } else if (gMouseButtons[1] && gClickReady) {
        gClickReady = 0;
        bone.orientation = (bone.orientation + 1) % 4;
      }
    }
  }

  // A computer player thinks, then chooses, draws or passes.
  if (!person && s.boneInFlight < 0) {
    if (g.turnTimer < kComputerDelay) {
      g.turnTimer += gSpeedFactor;
    } else {
      const bool forced = g.rulesKind == kDominoSebastopol && g.playCount >= 1 && g.playCount <= 4;
      const int forcedEnd = forced ? g.playCount - 1 : -1;
      s.computerChoice = g.ChooseBone(forcedEnd, -1);
      g.turnTimer = 0;
      if (s.computerChoice < 0) {
        const bool canDraw = g.useBoneyard == 1 && g.boneyardCount > 0 && g.HandCount(cur) < 10;
        if (canDraw) g.drawRequest = 1;
        else g.NextPlayer();
      } else {
        g.selectedSlot = s.computerChoice;
        int laid = 0;
        if (g.rulesKind == kDominoSebastopol) laid = g.PlayBone(-1, forcedEnd, -1);
        else if (g.rulesKind == kDominoBergen && g.headerMade) laid = g.PlayBone(-1, g.chosenEnd, 1);
        else if (g.rulesKind == kDominoMatador) laid = g.PlayBone(-1, g.chosenEnd, 1);
        else laid = g.PlayBone(-1, -1, -1);
        if (laid) s.boneInFlight = g.lastPlayed;
        s.computerChoice = -1;
      }
    }
  }

  // The bone in flight; when it arrives the turn passes (tiddly-wink: a
  // doublet plays again, once).
  if (s.boneInFlight >= 0) {
    if (g.SlideBone() == 0) {
      const int32_t arrived = s.boneInFlight;
      s.boneInFlight = -1;
      if (g.rulesKind == kDominoTiddlyWink) s.extraTurn = g.IsDoublet(arrived) ? !s.extraTurn : 0;
      if (!(g.rulesKind == kDominoTiddlyWink && s.extraTurn)) g.NextPlayer();
      g.turnTimer = 0;
    }
  }

  if (s.boneInFlight < 0) {
    // An empty hand wins the deal.
    for (int p = 0; p < std::clamp(g.playerCount, 1, kMaxDominoPlayers); ++p) {
      if (g.HandCount(p) == 0) {
        g.ScoreDeal(p);
        return 1;
      }
    }
    // A blocked table is scored next frame.
    if (g.playCount > 5 && g.CountPossiblePlays() == 0) s.action = 5;
  }
  if (g.artMissing) text("the dominoes pictures are missing", 50, 110, Sc(16));
  return 1;
}
