// Every text of every option page stands out from what lies behind it: the
// engine's record of a frame's texts says where each text's letters lie, in
// which colour, and what lay behind them when it was drawn; the colour
// against the median of those pixels must reach a contrast ratio of 4.5 : 1
// (relative luminance, as the web's accessibility rules measure it). Each
// page is checked at rest and again with the pointer over each of its texts
// in turn, so that the texts that change colour under the pointer are
// checked too. (A text drawn translucent is measured by its own colour.)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/app/Screenshot.h"
#include "tests/options/OptionPageFrames.h"

namespace {
namespace PEXMORA_UNITY_ID {

using optionpages::FrameRecord;
using optionpages::kRestX;
using optionpages::kRestY;

double Channel(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r / 255.0) + 0.7152 * Channel(g / 255.0) + 0.0722 * Channel(b / 255.0);
}
double ColourRefLuminance(uint32_t c) { return Luminance(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The luminance of every RGB 5:6:5 pixel, worked out once.
double PixelLuminance(uint16_t p) {
  static const std::vector<double> table = [] {
    std::vector<double> t(65536);
    for (size_t q = 0; q < t.size(); ++q) {
      t[q] = Luminance((q >> 11) * 255.0 / 31.0, ((q >> 5) & 63) * 255.0 / 63.0, (q & 31) * 255.0 / 31.0);
    }
    return t;
  }();
  return table[p];
}
double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of a drawn text: its colour against the median (by
// luminance) of the pixels that lay behind its letters.
struct Contrast {
  double ratio = 0;
  uint16_t median = 0;
};
Contrast ContrastOf(const DrawnText& t) {
  std::vector<uint16_t> behind = t.behind;
  const auto middle = behind.begin() + static_cast<std::ptrdiff_t>(behind.size() / 2);
  std::nth_element(behind.begin(), middle, behind.end(),
                   [](uint16_t a, uint16_t b) { return PixelLuminance(a) < PixelLuminance(b); });
  Contrast c;
  c.median = *middle;
  c.ratio = Ratio(ColourRefLuminance(t.colour), PixelLuminance(c.median));
  return c;
}

// The texts of a frame that fall short, one line each.
std::vector<std::string> Faults(const FrameRecord& frame) {
  std::vector<std::string> faults;
  for (const DrawnText& t : frame.texts) {
    const Contrast c = ContrastOf(t);
    if (c.ratio >= 4.5) continue;
    char line[320];
    std::snprintf(line, sizeof line, "\"%.60s\" at (%d, %d)-(%d, %d), colour 0x%06X over 0x%04X: %.2f : 1",
                  t.text.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom, t.colour, c.median, c.ratio);
    faults.push_back(line);
  }
  return faults;
}

class OptionPagesContrastTest : public optionpages::OptionPageFrames {};

TEST_P(OptionPagesContrastTest, EveryTextStandsOutAtRestAndUnderThePointer) {
  const optionpages::OptionPage& page = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(page));
  const FrameRecord rest = RecordFrame(kRestX, kRestY);
  if (page.shot) screenshot::Shoot(page.shot);
  ASSERT_FALSE(rest.texts.empty()) << "the page draws its texts";
  std::set<std::string> seen;
  for (const std::string& f : Faults(rest)) {
    seen.insert(f);
    ADD_FAILURE() << "at rest: " << f;
  }
  // Under the pointer: what falls short that did not at rest.
  std::set<std::pair<int, int>> visited;
  for (const DrawnText& t : rest.texts) {
    const int cx = (t.ink.left + t.ink.right) / 2, cy = (t.ink.top + t.ink.bottom) / 2;
    if (!visited.insert({cx, cy}).second) continue;
    for (const std::string& f : Faults(RecordFrameWithHitBoxAt(cx, cy))) {
      if (seen.insert(f).second) ADD_FAILURE() << "pointer over \"" << t.text << "\": " << f;
    }
    ASSERT_EQ(gArena.screenState, page.state) << "the pointer only rests over the page";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OptionPagesContrastTest, ::testing::ValuesIn(optionpages::OptionPages()),
                         optionpages::PageName);

}  // namespace PEXMORA_UNITY_ID
}  // namespace
