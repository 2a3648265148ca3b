// The computer's choice of a bone: the highest doublet to open, matador's
// pairs to 7, the bergen headers, and otherwise the bone that leaves open the
// pip the hand holds most of.
#include <algorithm>

#include "tablegames/dominoes/DominoesGame.h"

namespace {

// A half (or an end) with a blank matches anything outside matador.
bool Matches(int32_t half, int32_t pip) { return half == pip || half == 0 || pip == 0; }

}  // namespace

int DominoesGame::ChooseBone(int end, int slot) {
  const int cur = currentPlayer;
  if (cur < 0 || cur >= kMaxDominoPlayers) return -1;
  const int count = HandCount(cur);
  const int firstSlot = slot == -1 ? 0 : slot;
  const int lastSlot = slot == -1 ? count - 1 : std::min(slot, count - 1);
  const int ends_ = std::clamp(endCount, 0, kMaxLayoutEnds);
  const int firstEnd = end == -1 ? 0 : end;
  const int lastEnd = end == -1 ? ends_ - 1 : std::min(end, ends_ - 1);
  if (firstSlot < 0 || firstEnd < 0) return -1;

  // 1. The opening bone: the highest doublet (slot 0 without one).
  if (ends_ == 0) {
    if (lastSlot < firstSlot) return -1;
    int best = firstSlot, bestPip = -1;
    for (int k = firstSlot; k <= lastSlot; ++k) {
      const int32_t b = HandBone(cur, k);
      if (b >= 0 && IsDoublet(b) && bones[b].pipA > bestPip) {
        bestPip = bones[b].pipA;
        best = k;
      }
    }
    if (rulesKind == kDominoBergen) scores[cur] += 1;
    return best;
  }

  int32_t score[kBoneCount] = {};
  int32_t recordEnd[kBoneCount], recordPip[kBoneCount];
  std::fill(std::begin(recordEnd), std::end(recordEnd), -1);
  std::fill(std::begin(recordPip), std::end(recordPip), -1);
  chosenPip = -1;
  chosenEnd = -1;

  if (rulesKind == kDominoMatador) {
    // 2. Adjacent ends total 7; a matador (0-0, 1-6, 2-5, 3-4) goes anywhere.
    int32_t& A = matadorCountA;
    int32_t& B = matadorCountB;
    for (int k = firstSlot; k <= lastSlot; ++k) {
      const int32_t bone = HandBone(cur, k);
      if (bone < 0) continue;
      const int32_t a = bones[bone].pipA, b = bones[bone].pipB;
      A = A % 2;
      for (int e = firstEnd; e <= lastEnd; ++e) {
        const int32_t p = ends[e].pip;
        if (!(p + a == 7 || p + b == 7 || a + b == 7 || a + b == 0)) continue;
        if (p + a == 7 || p + b == 7) {
          const int32_t open = p + a == 7 ? b : a;
          recordEnd[k] = e;
          recordPip[k] = open;
          score[k] = 1 + CountCarrying(cur, open);
          if (A != 0) break;
        } else {
          B = B % 2;
          if (B == 0) {
            recordEnd[k] = e;
            recordPip[k] = b;
          } else {
            recordEnd[k] = 0;
            recordPip[k] = a;
          }
          B += 1;
          score[k] = 1;
          if (A != 0) break;
          A += 1;
        }
      }
    }
  } else {
    // 3. Any bone that matches an end; the last matching end counts.
    for (int k = firstSlot; k <= lastSlot; ++k) {
      const int32_t bone = HandBone(cur, k);
      if (bone < 0) continue;
      const int32_t a = bones[bone].pipA, b = bones[bone].pipB;
      for (int e = firstEnd; e <= lastEnd; ++e) {
        const int32_t p = ends[e].pip;
        if (!(a == p || b == p || a == 0 || p == 0)) continue;
        const int32_t open = a == p ? b : a;
        recordEnd[k] = e;
        recordPip[k] = open;
        score[k] = 1 + CountCarrying(cur, open);
      }
    }
    // 4. Bergen: a play that leaves both ends alike is a header and is taken at once.
    if (rulesKind == kDominoBergen) {
      headerMade = 0;
      for (int k = firstSlot; k <= lastSlot; ++k) {
        if (score[k] == 0) continue;
        const int32_t bone = HandBone(cur, k);
        const int32_t a = bones[bone].pipA, b = bones[bone].pipB;
        for (int e = firstEnd; e <= lastEnd; ++e) {
          const int32_t p = ends[e].pip;
          int32_t open = -1;
          if (Matches(a, p)) open = b;
          else if (b == p || b == 0) open = a;
          if (open < 0) continue;
          bool header = false;
          for (int o = 0; o < ends_; ++o) header = header || (o != e && ends[o].pip == open);
          if (!header) continue;
          chosenEnd = e;
          headerMade = 1;
          scores[cur] += 2;
          if (IsDoublet(bone) && playCount > 1) scores[cur] += 1;
          chosenPip = open;
          return k;
        }
      }
    }
    // 5. The person chooses for himself.
    if (cur == 0) return -2;
  }

  // 6. The best score, ties to the highest slot.
  int best = -1, bestScore = 0;
  for (int k = lastSlot; k >= firstSlot; --k) {
    if (score[k] > bestScore) {
      bestScore = score[k];
      best = k;
    }
  }
  if (best >= 0) {
    chosenEnd = recordEnd[best];
    chosenPip = recordPip[best];
  }
  return best;
}
