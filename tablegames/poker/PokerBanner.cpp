// Plexorn poker's hand display: the banner of the newest hand flying in,
// the statistics table and the score.
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "tablegames/poker/PlexornPoker.h"

// Shows the results of the game once per call: the counts passed in are compared with those
// remembered in gPokerBanner, and a difference launches a banner that flies to the bottom left.
// The same call then handles the statistics key, draws the table if it was on, and draws and
// returns the score. The remembered counts are what keeps one hand from launching its banner again
// on each frame.
PokerBanner gPokerBanner;

// Indexed by rating - 1, in the same order as kPokerPoints and the counts.
const char* const kPokerHandNames[kPokerHands] = {
    "royal flush", "straight flush", "four of a kind", "full house",
    "flush",       "straight",       "three of a kind", "two pair",
};

int PokerScore(const int32_t* counts) {
  int score = 0;
  // Null counts give 0, since the loop tests the pointer too. One flush and two two-pairs give 55
  // + 2 * 20 = 95.
  for (int i = 0; i < kPokerHands && counts; ++i) score += kPokerPoints[i] * counts[i];
  return score;
}

namespace {

constexpr uint8_t kDikF3 = 0x3D;
constexpr int kCountX[kPokerHands] = {190, 210, 200, 170, 100, 150, 210, 140};
const char* const kTableNames[kPokerHands] = {
    "royal flush", "straight flush", "four of a kind", "full house",
    "flush",       "straight",       "three of a kind", "two pairs",
};

int S(double v) { return static_cast<int>(v * gUiScale); }

}  // namespace

int FrontEnd::ShowPokerHands(const int32_t* counts) {
  static const int32_t kNone[kPokerHands] = {};
  if (!counts) counts = kNone;
  PokerBanner& b = gPokerBanner;
  // Taken before the key is handled, so a toggle shows from the next call on.
  const int32_t tableShown = pokerStatsShown;
  bool any = false;
  for (int i = 0; i < kPokerHands; ++i) any = any || counts[i] != 0;
  // All counts at zero means no hand has been made, so the old banner name is dropped.
  if (!any) {
    for (int32_t& r : b.remembered) r = 0;
    b.hand = -1;
  } else {
    for (int i = 0; i < kPokerHands; ++i) {
      if (counts[i] != b.remembered[i]) {
        b.changed = 1;
        // If several counts changed at once, the last index wins: a flush and a two pair together
        // show the two pair.
        b.hand = i;
      }
    }
  }
  const float speed = gSpeedFactor > 0 ? gSpeedFactor : 1.0f;
  bool banner = true;
  // The flag starts at 1, so the first call starts a flight even without a hand; hand -1 then
  // keeps it from drawing.
  if (b.changed) {
    for (int i = 0; i < kPokerHands; ++i) b.remembered[i] = counts[i];
    b.changed = 0;
    // These are offsets from the resting place. At scale 1 and speed 1 all three reach zero after
    // 30 calls, so the text goes from (250, 15) at size 48 to (10, 575) at size 18.
    b.dx = S(240);
    b.dy = S(560);
    b.dsize = S(30);
    b.clock = 0;
    b.active = 1;
  } else if (!b.active) {
    banner = false;
  }
  if (banner) {
    b.clock += 1 / speed;
    // At speed 1 the banner is gone after 120 calls.
    if (b.clock >= 120) b.active = 0;
    auto shrink = [speed](int32_t& v, float s) {
      if (v != 0) v = static_cast<int32_t>(v - s / speed);
      if (v <= 0) v = 0;
    };
    shrink(b.dx, 8);
    shrink(b.dy, 18.6f);
    shrink(b.dsize, 1);
    if (b.hand >= 0 && b.hand < kPokerHands) {
      // The count waits until the name has shrunk to its final size, as its x in kCountX fits only
      // the resting text.
      if (b.dsize == 0) {
        font.DrawNumber(b.remembered[b.hand], S(kCountX[b.hand]), S(575), S(18), 1);
        NoteFontNumber("banner count", font, b.remembered[b.hand], S(kCountX[b.hand]), S(575), S(18), 1, "");
      }
      font.DrawText(kPokerHandNames[b.hand], S(10) + b.dx, S(575) - b.dy, S(18) + b.dsize, 1, 4, 0);
      NoteFontText(font, kPokerHandNames[b.hand], S(10) + b.dx, S(575) - b.dy, S(18) + b.dsize, "");
    }
  }
  // The key release flag and the input action are both used up here, so one press toggles once.
  if (((gKeyState[kDikF3] & 0x80) && gKeyReleased) || gInputAction == 3) {
    gInputAction = -1;
    pokerStatsShown = pokerStatsShown ? 0 : 1;
    gKeyReleased = 0;
  }
  if (tableShown) {
    for (int i = 0; i < kPokerHands; ++i) {
      font.DrawText(kTableNames[i], S(560), S(230 + 40 * i), S(21), 1, 1, 0);
      font.DrawNumber(counts[i], S(750), S(230 + 40 * i), S(21), 1);
      NoteFontText(font, kTableNames[i], S(560), S(230 + 40 * i), S(21), "");
      NoteFontNumber("hand count", font, counts[i], S(750), S(230 + 40 * i), S(21), 1, "");
    }
  }
  const int score = PokerScore(counts);
  font.DrawNumber(score, S(700), S(15), S(26), 1);
  NoteFontNumber("score", font, score, S(700), S(15), S(26), 1, "");
  return score;
}
