// Laying a bone on the layout: the opening bone and its ends by rules kind,
// the end a bone goes to, its turn, and the line that runs from the table's
// middle, turning down or up at its sides and across again at its top and
// bottom.
#include <algorithm>

#include "tablegames/dominoes/DominoesGame.h"

namespace {

bool Matches(int32_t half, int32_t pip) { return half == pip || half == 0 || pip == 0; }
bool Lies(int32_t orientation) { return orientation == 1 || orientation == 3; }

}  // namespace

int DominoesGame::PlayBone(int slot, int end, int mode) {
  const int cur = currentPlayer;
  if (cur < 0 || cur >= kMaxDominoPlayers) return 0;
  if (slot != -1) selectedSlot = slot;
  const int32_t bi = HandBone(cur, selectedSlot);
  if (bi < 0) return 0;
  Bone& B = bones[bi];
  const int32_t a = B.pipA, b = B.pipB;

  auto lay = [&]() {
    if (playCount >= 0 && playCount < kBoneCount) played[playCount] = bi;
    RemoveFromHand(selectedSlot);
    playCount = std::min(playCount + 1, kBoneCount);
    lastPlayed = bi;
    selectedSlot = -1;
  };

  // 1. The opening bone lies in the middle of the table.
  if (playCount <= 0 || endCount <= 0) {
    playCount = 0;
    B.targetX = 380;
    B.targetY = 290;
    // Lying with pip A to the left, where end 0 leaves it open, and pip B to
    // the right (the frame that shows them so is turn 3).
    B.orientation = 3;
    const int32_t tx = B.targetX, ty = B.targetY;
    ends[0] = LayoutEnd{bi, a, tx - 65, ty - 60, 1};
    ends[1] = LayoutEnd{bi, b, tx + 61, ty - 60, 2};
    if (rulesKind == kDominoTiddlyWink) {
      endCount = 1;
    } else if (rulesKind == kDominoSebastopol) {
      ends[2] = LayoutEnd{bi, b, tx + 31, ty - 61, 3};
      ends[3] = LayoutEnd{bi, b, tx + 31, ty + 41, 4};
      endCount = 4;
    } else {
      endCount = 2;
    }
    lay();
    return 1;
  }

  // 2. Which end is tried first: 0, or the last end three times in four.
  const int ends_ = std::clamp(endCount, 1, kMaxLayoutEnds);
  const int c = endScanCount % 4;
  int e = c == 0 ? 0 : ends_ - 1;
  endScanCount += 1;
  if (cur == 0) {
    e = FindDropEnd();
    if (e < 0) {
      selectedSlot = -1;
      return 0;
    }
    if (rulesKind == kDominoSebastopol && playCount >= 1 && playCount <= 4) e = playCount - 1;
    if (rulesKind == kDominoMatador) {
      ChooseBone(e, selectedSlot);
      if (chosenEnd == -1) return 0;
      end = chosenEnd;
      mode = 1;
    } else if (rulesKind == kDominoBergen && ChooseBone(e, selectedSlot) != -2) {
      if (chosenEnd == -1) return 0;
      end = chosenEnd;
      mode = 1;
    }
  }

  // 3. The end: the first that matches, the given one in mode 1.
  int at = end != -1 ? end : e;
  for (;;) {
    if (at < 0 || at >= ends_) return 0;
    if (Matches(a, ends[at].pip) || Matches(b, ends[at].pip)) break;
    if (mode == 1 && end != -1) break;
    if (cur == 0) return 0;
    at += c != 2 ? 1 : -1;
  }
  LayoutEnd& E = ends[at];
  const int32_t p = E.pip, q = chosenPip;
  const int32_t pb = E.bone >= 0 && E.bone < kBoneCount ? E.bone : bi;
  const bool pLies = Lies(bones[pb].orientation);
  const int32_t px = bones[pb].targetX, py = bones[pb].targetY;
  int32_t d = E.direction;
  const bool ma = Matches(a, p), mb = Matches(b, p);

  // 4. The bone's turn against the end's bone.
  int32_t o;
  if (mode == 1 && (d == 1 || d == 2)) {
    if (pLies) o = d == 1 ? (b != q ? 3 : 1) : (a == q ? 1 : 3);
    else o = d == 1 ? (b != q ? 0 : 2) : (a != q ? 0 : 2);
  } else if (!pLies) {
    o = d == 1 ? (mb ? 0 : 2) : d == 2 ? (ma ? 0 : 2) : d == 3 ? (mb ? 3 : 1) : (ma ? 3 : 1);
  } else {
    o = d == 1 ? (mb ? 3 : 1) : d == 2 ? (ma ? 3 : 1) : d == 3 ? (mb ? 0 : 2) : (ma ? 0 : 2);
  }

  // 5. Its place: along the line, round the corner at the table's sides, top
  // and bottom, or onto an arm of the cross.
  int32_t tx, ty;
  if (pLies && ((px >= 640 && d == 2) || (px <= 120 && d == 1))) {
    if (mode == 1) o = q != b ? 2 : 0;
    else if (px >= 640 && d == 2) o = mb ? 2 : 0;
    else o = mb ? 0 : 2;
    if (d == 2) {
      tx = px + 61;
      ty = py;
    } else {
      tx = px - 41;
      ty = py - 30;
    }
  } else if (pLies) {
    switch (d) {
      case 1: tx = px - 61; ty = py; break;
      case 2: tx = px + 61; ty = py; break;
      case 3: tx = px + 31; ty = py - 61; break;
      default: tx = px + 31; ty = py + 40; break;
    }
  } else if (py >= 400 || py <= 140) {
    o = mode == 1 ? (q != b ? 1 : 3) : (mb ? 1 : 3);
    if (py >= 400) d = px <= 120 ? 2 : 1;
    else d = px < 640 ? 2 : 1;
    E.direction = d;
    if (d == 2) {
      tx = px + 10;
      ty = py - 40;
    } else {
      tx = px - 40;
      ty = py + 60;
    }
  } else {
    tx = px;
    ty = d == 1 || d == 3 ? py - 61 : py + 61;
  }
  B.orientation = o;
  B.targetX = tx;
  B.targetY = ty;

  // 6. The end moves on to the new bone.
  E.pip = mode == 1 ? q : (ma ? b : a);
  if (E.direction == 3) E.direction = 1;
  if (E.direction == 4) E.direction = 2;
  d = E.direction;
  E.bone = bi;
  if (Lies(o)) {
    E.dropX = d == 1 ? tx - 65 : tx + 61;
    E.dropY = ty - 60;
  } else {
    E.dropX = tx - 50;
    E.dropY = d == 1 ? ty - 61 : ty + 61;
  }

  // 7. Off the hand onto the layout.
  lay();

  // 8. The new open pip shows on the bone's outer half.
  const int32_t open = E.pip;
  if (o == 1 || (o == 3 && mode != 1)) {
    B.orientation = d == 1 ? (b != open ? 3 : 1) : (a != open ? 3 : 1);
  } else if (o == 0 || (o == 2 && mode != 1)) {
    B.orientation = d == 1 ? (b != open ? 0 : 2) : (a != open ? 0 : 2);
  }
  return 1;
}
