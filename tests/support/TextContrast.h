#pragma once
// Whether the texts a frame drew stand out from what lies behind them, and
// the colours the menu colour cycles can take, to check them at. The
// engine's record of a frame's texts says where each text's letters lie, in
// which colour, and what lay behind them when it was drawn; the colour
// against the median of those pixels must reach a contrast ratio of 4.5 : 1
// (relative luminance, as the web's accessibility rules measure it). A text
// drawn translucent is measured by what its letters left on the screen: its
// colour mixed with what lay behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "engine/ColorMath.h"
#include "engine/Display.h"
#include "engine/DrawRecord.h"
#include "engine/Input.h"
#include "engine/Slider.h"
#include "platform/Random.h"
#include "scenery/LevelScenery.h"
#include "scenery/effects/EffectRandom.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/PictureLabels.h"
#include "tumblix/Arena.h"

namespace contrast {

inline double Channel(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
inline double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r / 255.0) + 0.7152 * Channel(g / 255.0) + 0.0722 * Channel(b / 255.0);
}
inline double ColourRefLuminance(uint32_t c) { return Luminance(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The luminance of every RGB 5:6:5 pixel, worked out once.
inline double PixelLuminance(uint16_t p) {
  static const std::vector<double> table = [] {
    std::vector<double> t(65536);
    for (size_t q = 0; q < t.size(); ++q) {
      t[q] = Luminance((q >> 11) * 255.0 / 31.0, ((q >> 5) & 63) * 255.0 / 63.0, (q & 31) * 255.0 / 31.0);
    }
    return t;
  }();
  return table[p];
}
inline double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The pixel of median luminance.
inline uint16_t MedianPixel(std::vector<uint16_t> pixels) {
  const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), middle, pixels.end(),
                   [](uint16_t a, uint16_t b) { return PixelLuminance(a) < PixelLuminance(b); });
  return *middle;
}

// The contrast of a drawn text: the colour its letters show against the
// median (by luminance) of the pixels that lay behind them. An opaque text
// shows its own colour; a translucent one the median of what its letters
// left on the screen.
struct Contrast {
  double ratio = 0;
  uint16_t median = 0;
  bool mixed = false;  // the text's colour was read off the screen
  uint16_t shown = 0;  // then: the median of its letters' pixels
};
inline Contrast ContrastOf(const DrawnText& t) {
  Contrast c;
  if (t.behind.empty()) {
    c.ratio = 21.0;
    return c;
  }
  c.median = MedianPixel(t.behind);
  double text = ColourRefLuminance(t.colour);
  if (t.alpha != 0 && !t.shown.empty()) {
    c.mixed = true;
    c.shown = MedianPixel(t.shown);
    text = PixelLuminance(c.shown);
  }
  c.ratio = Ratio(text, PixelLuminance(c.median));
  return c;
}

// The texts that fall short, one line each.
inline std::vector<std::string> Faults(const std::vector<DrawnText>& texts) {
  std::vector<std::string> faults;
  for (const DrawnText& t : texts) {
    const Contrast c = ContrastOf(t);
    if (c.ratio >= 4.5) continue;
    char line[360];
    char mixed[64] = "";
    if (c.mixed) std::snprintf(mixed, sizeof mixed, " at alpha %d, shown as 0x%04X", t.alpha, c.shown);
    std::snprintf(line, sizeof line, "\"%.60s\" at (%d, %d)-(%d, %d), colour 0x%06X%s over 0x%04X: %.2f : 1",
                  t.text.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom, t.colour, mixed, c.median,
                  c.ratio);
    faults.push_back(line);
  }
  return faults;
}

// A text as the finished frame shows it: the colour its letters show
// against the ground round them, what the frame drew after the text counted
// too (a veil over its button, the band of a line below it). The letters'
// colour is that of every pixel they touch, each weighed by how much of it
// they cover (the record's `cover`): smoothed letters, and small or thin
// ones above all, show their colour mixed with what lies behind them, and
// the eye takes in that mix, not the colour they were drawn in. The ground
// is the median of the pixels within one of the letters' box that they do
// not touch. Every pixel is read but those the pointer draws over: its
// picture, the magnifying lens it shows and the laser dot at its click
// point are masked out, so that a text the pointer rests on (a hovered row)
// is read on the letters and ground it leaves clear. Not read: a text too
// little of which is clear of the pointer, and one that something drawn
// over it has covered (its letters show a colour apart from the one they
// were drawn in: a panel of another screen over it); a letter's pixel that
// something covers so is left out of the letters' colour.
struct Finished {
  bool read = false;  // false: not shown yet, (nearly) all under the pointer, or covered
  double ratio = 21.0;
  std::array<int, 3> letters{};  // the letters' colour (red, green, blue; 0..255)
  uint16_t ground = 0;
  size_t lettersRead = 0, groundRead = 0;  // the pixels clear of the pointer that were read
};
// What the pointer drew over the frame last shown: its picture, the lens
// and the laser dot, each a box.
inline std::vector<Rect> PointerMask() {
  const int w = gPadPointerSize;
  std::vector<Rect> mask;
  mask.push_back(Rect{gPointerSprite.x, gPointerSprite.y, gPointerSprite.x + w, gPointerSprite.y + w});
  const int32_t* lens = gFrontEnd.lensScreen;
  mask.push_back(Rect{lens[0], lens[1], lens[2], lens[3]});
  const BOB& dot = gFrontEnd.laserDotBob;
  if (dot.state) mask.push_back(Rect{dot.x, dot.y, dot.x + dot.width, dot.y + dot.height});
  return mask;
}
inline std::array<double, 3> Channels(uint16_t p) {
  return {(p >> 11) * 255.0 / 31.0, ((p >> 5) & 63) * 255.0 / 63.0, (p & 31) * 255.0 / 31.0};
}
inline Finished FinishedContrastOf(const DrawnText& t, const std::vector<Rect>& mask = PointerMask()) {
  Finished f;
  const Rect a = t.around;
  const size_t inkPixels = static_cast<size_t>(t.ink.Width()) * t.ink.Height();
  if (t.finished.size() != static_cast<size_t>(a.Width()) * a.Height() || t.finished.empty()) return f;
  // How much of each pixel of the ink box the letters cover (0..63); where
  // the record could not tell, the pixels they cover most, whole.
  std::vector<uint8_t> cover = t.cover;
  if (cover.size() != inkPixels) {
    cover.assign(inkPixels, 0);
    for (const uint32_t o : t.letters) cover[o] = 63;
  }
  std::vector<uint8_t> kind(t.finished.size(), 0);  // 1 a letter's, 3 under the pointer
  const int iw = t.ink.Width();
  const auto at = [&](int x, int y) { return static_cast<size_t>(y - a.top) * a.Width() + (x - a.left); };
  for (size_t o = 0; o < inkPixels; ++o) {
    if (cover[o] == 0) continue;
    kind[at(t.ink.left + static_cast<int>(o) % iw, t.ink.top + static_cast<int>(o) / iw)] = 1;
  }
  for (const Rect& m : mask) {
    const Rect r = Intersect(m, a);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) kind[at(x, y)] = 3;
  }
  // A letter's pixel that shows what something drawn over it later holds
  // (a panel of another screen over part of the text) is not read; the text
  // is covered where most of its letters' weight is.
  const bool inked = t.inked.size() == inkPixels;
  std::array<double, 3> sum{};
  double weight = 0, covered = 0;
  for (size_t o = 0; o < inkPixels; ++o) {
    const int x = t.ink.left + static_cast<int>(o) % iw, y = t.ink.top + static_cast<int>(o) / iw;
    if (cover[o] == 0 || kind[at(x, y)] != 1) continue;
    const double c = cover[o] / 63.0;
    const uint16_t now = t.finished[at(x, y)];
    if (inked && Ratio(PixelLuminance(now), PixelLuminance(t.inked[o])) > 1.5) {
      covered += c;
      continue;
    }
    const std::array<double, 3> p = Channels(now);
    for (int k = 0; k < 3; ++k) sum[k] += c * p[k];
    weight += c;
    ++f.lettersRead;
  }
  std::vector<uint16_t> ground;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) {
      if (kind[at(x, y)] == 0) ground.push_back(t.finished[at(x, y)]);
    }
  f.groundRead = ground.size();
  // At least four whole pixels' worth of letters, and four of ground.
  if (weight < 4.0 || covered > weight || ground.size() < 4) return f;
  for (int k = 0; k < 3; ++k) f.letters[k] = static_cast<int>(std::lround(sum[k] / weight));
  f.ground = MedianPixel(ground);
  // Covered whole: the letters' pixels it covers most show, clear of the
  // pointer, what something drawn over them holds (a translucent panel of
  // another screen leaves its fainter pixels close to what they were).
  std::vector<uint16_t> now, drawn;
  for (size_t i = 0; i < t.letters.size() && i < t.shown.size(); ++i) {
    const int x = t.ink.left + static_cast<int>(t.letters[i]) % iw, y = t.ink.top + static_cast<int>(t.letters[i]) / iw;
    if (kind[at(x, y)] != 1) continue;
    now.push_back(t.finished[at(x, y)]);
    drawn.push_back(t.shown[i]);
  }
  if (!now.empty() && Ratio(PixelLuminance(MedianPixel(now)), PixelLuminance(MedianPixel(drawn))) > 1.5) return f;
  f.read = true;
  f.ratio = Ratio(Luminance(sum[0] / weight, sum[1] / weight, sum[2] / weight), PixelLuminance(f.ground));
  return f;
}

// The texts that fall short in the finished frame, one line each.
inline std::vector<std::string> FinishedFaults(const std::vector<DrawnText>& texts) {
  std::vector<std::string> faults;
  for (const DrawnText& t : texts) {
    const Finished f = FinishedContrastOf(t);
    if (!f.read || f.ratio >= 4.5) continue;
    char line[360];
    std::snprintf(line, sizeof line,
                  "\"%.60s\" at (%d, %d)-(%d, %d) in the finished frame: letters (%d, %d, %d) over 0x%04X: %.2f : 1",
                  t.text.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom, f.letters[0], f.letters[1],
                  f.letters[2], f.ground, f.ratio);
    faults.push_back(line);
  }
  return faults;
}

// The texts that something showing through behind part of their letters
// swallows (a large label of the screen under a translucent row, a light
// in the game): a light text against the lightest tenth of the pixels that
// lay behind its letters, a dark one against the darkest tenth, falls
// short of 4.5 : 1. One line each.
inline std::vector<std::string> ShowThroughFaults(const std::vector<DrawnText>& texts) {
  std::vector<std::string> faults;
  for (const DrawnText& t : texts) {
    if (t.behind.empty()) continue;
    const Contrast c = ContrastOf(t);
    const double text = c.mixed ? PixelLuminance(c.shown) : ColourRefLuminance(t.colour);
    const bool light = text > PixelLuminance(c.median);
    std::vector<uint16_t> behind = t.behind;
    std::sort(behind.begin(), behind.end(),
              [](uint16_t a, uint16_t b) { return PixelLuminance(a) < PixelLuminance(b); });
    const uint16_t tenth = behind[static_cast<size_t>((light ? 0.9 : 0.1) * static_cast<double>(behind.size() - 1))];
    const double ratio = Ratio(text, PixelLuminance(tenth));
    if (ratio >= 4.5) continue;
    char line[360];
    std::snprintf(line, sizeof line, "\"%.60s\" at (%d, %d)-(%d, %d), colour 0x%06X, over the %s tenth behind it 0x%04X: %.2f : 1",
                  t.text.c_str(), t.ink.left, t.ink.top, t.ink.right, t.ink.bottom, t.colour,
                  light ? "lightest" : "darkest", tenth, ratio);
    faults.push_back(line);
  }
  return faults;
}

// Colours the menu colour cycles take: `cycle` gives the first cycles'
// colours in turn, the last one also to every cycle after them. A cycle
// turns its hue round the whole circle at full saturation and brightness,
// fades between random colours whose channels are any of 0/31 .. 31/31
// (black and white included) and walks lists of related colours, so the
// table holds the primaries and secondaries, a violet, black, white, and
// one tint with every cycle at another of them.
struct Tint {
  std::string name;
  std::vector<std::array<float, 3>> cycle;
};
inline const std::vector<Tint>& CycleTints() {
  static const std::vector<Tint> tints = {
      {"red", {{1, 0, 0}}},
      {"yellow", {{1, 1, 0}}},
      {"green", {{0, 1, 0}}},
      {"cyan", {{0, 1, 1}}},
      {"blue", {{0, 0, 1}}},
      {"violet", {{0.5f, 0, 1}}},
      {"black", {{0, 0, 0}}},
      {"white", {{1, 1, 1}}},
      {"every cycle its own hue", {{0, 0, 1}, {1, 1, 0}, {0.5f, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 1}}},
  };
  return tints;
}

// The arena's menu colour cycles (and the options-page cycle after them)
// held still at the tint's colours.
inline void HoldCycles(Arena& arena, const Tint& tint) {
  Emitter* cycles[6] = {&arena.menuColorCycles[0], &arena.menuColorCycles[1], &arena.menuColorCycles[2],
                        &arena.menuColorCycles[3], &arena.menuColorCycles[4], &arena.optionsPageCycle};
  for (size_t k = 0; k < 6; ++k) {
    const std::array<float, 3>& rgb = tint.cycle[std::min(k, tint.cycle.size() - 1)];
    std::copy(rgb.begin(), rgb.end(), cycles[k]->colour);
    cycles[k]->speed = 0.0f;
  }
}

// The texts of one frame with the pointer at (x, y); the values the
// sliders write beside their knobs only `withSliderValues`.
inline std::vector<DrawnText> TextsOfFrame(int x, int y, bool withSliderValues = true) {
  KeepDrawRecord(true);
  testsupport::At(x, y);
  std::vector<DrawnText> texts = DrawnTexts();
  if (!withSliderValues) {
    const auto isValue = [](const DrawnText& t) {
      for (const DrawnSlider& d : DrawnSliders()) {
        if (!d.slider) continue;
        const BOB& b = d.slider->labelBob;
        const Rect label{b.x, b.y, b.x + b.width, b.y + b.height};
        const bool within = t.cell.left >= label.left && t.cell.top >= label.top && t.cell.right <= label.right &&
                            t.cell.bottom <= label.bottom;
        if (t.text == d.slider->label && within) return true;
      }
      return false;
    };
    texts.erase(std::remove_if(texts.begin(), texts.end(), isValue), texts.end());
  }
  KeepDrawRecord(false);
  return texts;
}

// What ExpectEveryTextStandsOut leaves out: the texts the pointer must not
// rest on (those whose hover acts), and the sliders' values.
struct Leave {
  std::function<bool(const DrawnText&)> hover;  // true: the pointer rests on it
  bool sliderValues = false;                    // true: the sliders' values are left out
  // Holds the screen's own cycles at the tint, where they are not only the
  // menu cycles (HoldCycles when empty).
  std::function<void(Arena&, const Tint&)> hold;
  // The tints the frames with the pointer over each text are drawn at (all
  // of the table when empty): a few extremes of it, where the check runs
  // over many backgrounds.
  std::vector<Tint> underPointer;
  // The tints the frames at rest are drawn at (the table when empty).
  std::vector<Tint> atRest;
  // Each text read in the finished frame too (FinishedFaults): where the
  // screen draws over its texts or the game behind them is bright.
  bool finishedFrame = false;
};

// The table with the middle tones beside it, at which black and white text
// read alike on a box (an olive, a grey, a teal): where the choice between
// them is closest.
inline const std::vector<Tint>& TintsWithMiddleTones() {
  static const std::vector<Tint> tints = [] {
    std::vector<Tint> t = CycleTints();
    t.push_back({"olive", {{0.5f, 0.5f, 0}}});
    t.push_back({"grey", {{0.5f, 0.5f, 0.5f}}});
    t.push_back({"teal", {{0, 0.5f, 0.5f}}});
    return t;
  }();
  return tints;
}

// The extremes of the tint table that decide between dark and light text
// and its bands: the darkest and lightest colours, a bright and a deep hue.
inline const std::vector<Tint>& ExtremeTints() {
  static const std::vector<Tint> tints = [] {
    std::vector<Tint> t;
    for (const Tint& tint : CycleTints()) {
      if (tint.name == "black" || tint.name == "white" || tint.name == "yellow" || tint.name == "blue") t.push_back(tint);
    }
    return t;
  }();
  return tints;
}

// Every text of the screen shown stands out at every tint of the cycles:
// a frame with the pointer at rest at (restX, restY) at each tint; then,
// resting over each text of it in turn, a frame at each tint (what falls
// short there that did not at rest), so that the texts and boxes that
// change under the pointer are checked too. `stays` says whether the screen
// is still the one checked. The cycles are left at the last tint.
inline void ExpectEveryTextStandsOut(Arena& arena, int restX, int restY, const std::function<bool()>& stays,
                                     const Leave& leave = {}) {
  const bool values = !leave.sliderValues;
  std::set<std::string> seen;
  std::vector<DrawnText> texts;
  for (const Tint& tint : leave.atRest.empty() ? CycleTints() : leave.atRest) {
    (leave.hold ? leave.hold : HoldCycles)(arena, tint);
    const std::vector<DrawnText> rest = TextsOfFrame(restX, restY, values);
    ASSERT_FALSE(rest.empty()) << "the screen draws its texts";
    if (texts.empty()) texts = rest;
    std::vector<std::string> faults = Faults(rest);
    if (leave.finishedFrame) {
      const std::vector<std::string> more = FinishedFaults(rest);
      faults.insert(faults.end(), more.begin(), more.end());
    }
    for (const std::string& f : faults) {
      seen.insert(tint.name + f);
      ADD_FAILURE() << "colour cycles " << tint.name << ", at rest: " << f;
    }
  }
  std::set<std::pair<int, int>> visited;
  for (const DrawnText& t : texts) {
    const int cx = (t.ink.left + t.ink.right) / 2, cy = (t.ink.top + t.ink.bottom) / 2;
    if ((leave.hover && !leave.hover(t)) || !visited.insert({cx, cy}).second) continue;
    // The pointer's hit box, which the screens test, lies a little beside
    // the pointer and is seen a frame late: one frame brings it there.
    const int x = cx - (gPointerBob.x - gPointerX), y = cy - (gPointerBob.y - gPointerY);
    testsupport::At(x, y);
    for (const Tint& tint : leave.underPointer.empty() ? CycleTints() : leave.underPointer) {
      (leave.hold ? leave.hold : HoldCycles)(arena, tint);
      const std::vector<DrawnText> over = TextsOfFrame(x, y, values);
      std::vector<std::string> faults = Faults(over);
      if (leave.finishedFrame) {
        const std::vector<std::string> more = FinishedFaults(over);
        faults.insert(faults.end(), more.begin(), more.end());
      }
      for (const std::string& f : faults) {
        if (seen.insert(tint.name + f).second) {
          ADD_FAILURE() << "colour cycles " << tint.name << ", pointer over \"" << t.text << "\": " << f;
        }
      }
    }
    ASSERT_TRUE(stays()) << "the pointer only rests over the screen checked (over \"" << t.text << "\")";
  }
  testsupport::At(restX, restY);
}

// The labels written into a picture (the option pages' bitmap buttons,
// whose labels the art carries): each label's letters against the ground
// of the button around them, one fault line for each that falls short of
// 4.5 : 1. A label is its light strokes (lighter than the ground on both
// sides of them, across or along their row), letters closer than five
// pixels one label (picture_labels::Group); the buttons' labels are light
// on their fill. Its colour is the median of those strokes, its ground the
// median of the pixels of its box that lie beyond a pixel's reach of every
// stroke:
// the soft shade the art puts one pixel down and right of each letter, and
// the letters' smoothed edges, are neither letter nor ground (the shade
// counted as ground would read a lit button darker than it shows).
inline std::vector<std::string> PictureLabelFaults(const Surface& picture, const std::string& name) {
  std::vector<std::string> faults;
  const int w = picture.Width(), h = picture.Height();
  const uint16_t key = static_cast<uint16_t>(picture.ColorKey());
  const auto at = [&](int x, int y) { return picture.Row(y)[x]; };
  const auto light = [&](int x, int y) {
    const uint16_t p = at(x, y);
    return p == key ? -1.0 : picture_labels::Light(p);
  };
  std::vector<uint8_t> ink(static_cast<size_t>(w) * h);
  // Darker than `l` somewhere within three pixels from (x, y) in the step
  // (dx, dy), the key not counted.
  const auto darkerBy = [&](int x, int y, int dx, int dy, double l) {
    for (int d = 1; d <= 3; ++d) {
      const int nx = x + d * dx, ny = y + d * dy;
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) return false;
      const double n = light(nx, ny);
      if (n >= 0 && n < l - 0.6) return true;
    }
    return false;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double l = light(x, y);
      if (l <= 1.8) continue;
      // A stroke: darker ground on both sides of it, across or along.
      const bool across = darkerBy(x, y, -1, 0, l) && darkerBy(x, y, 1, 0, l);
      const bool along = darkerBy(x, y, 0, -1, l) && darkerBy(x, y, 0, 1, l);
      ink[static_cast<size_t>(y) * w + x] = across || along ? 1 : 0;
    }
  }
  for (const picture_labels::Label& label : picture_labels::Group(picture, w, h, ink, 6)) {
    const int left = label.left, top = label.top, right = label.right, bottom = label.bottom;
    std::vector<uint16_t> ground;
    for (int y = std::max(top - 1, 0); y <= std::min(bottom + 1, h - 1); ++y) {
      for (int x = std::max(left - 1, 0); x <= std::min(right + 1, w - 1); ++x) {
        if (at(x, y) == key) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            const int nx = x + dx, ny = y + dy;
            near = nx >= 0 && ny >= 0 && nx < w && ny < h && ink[static_cast<size_t>(ny) * w + nx] != 0;
          }
        }
        if (!near) ground.push_back(at(x, y));
      }
    }
    if (ground.empty()) continue;
    const uint16_t letters = MedianPixel(label.strokes), behind = MedianPixel(ground);
    const double ratio = Ratio(PixelLuminance(letters), PixelLuminance(behind));
    if (ratio >= 4.5) continue;
    char line[200];
    std::snprintf(line, sizeof line, "%s: the label at (%d, %d)-(%d, %d), 0x%04X over 0x%04X: %.2f : 1", name.c_str(),
                  left, top, right + 1, bottom + 1, letters, behind, ratio);
    faults.push_back(line);
  }
  return faults;
}

// The start-up level's orbs (pictures 3 and 4, each breathing through the
// cells of its sheet), and the cell where each is brightest.
inline constexpr int kStartUpOrbs[] = {3, 4};
inline int BrightestCell(const BOB& orb) {
  int best = 0;
  double most = -1;
  for (int f = 0; f < orb.numFrames; ++f) {
    const Surface* cell = orb.frames[f];
    if (!cell) continue;
    double sum = 0;
    for (int y = 0; y < cell->Height(); ++y) {
      for (int x = 0; x < cell->Width(); ++x) sum += PixelLuminance(cell->Row(y)[x]);
    }
    if (sum > most) most = sum, best = f;
  }
  return best;
}
// A picture level's orbs kept at their fullest glow (their animation's
// timer held back): the start-up level at its brightest.
inline void HoldOrbsAtTheirBrightest() {
  if (gLevelScenery.levelKind != kLevelPicture) return;
  for (const int p : kStartUpOrbs) {
    BOB& orb = gLevelScenery.pictureBobs[p];
    orb.currFrame = BrightestCell(orb);
    orb.workFloats[10] = 0.0f;
  }
}

// With PEXMORA_SCREENSHOT_DIR set, the screen as it is kept as the
// README's picture `name`: drawn with the program's own colour cycles,
// started afresh from a fixed seed, for a few frames, the pointer where it
// is. The cycles run on afterwards.
inline void ShootWithTheCycles(Arena& arena, const char* name, uint32_t seed = 7) {
  if (!std::getenv("PEXMORA_SCREENSHOT_DIR")) return;
  plat::SeedRandom(seed);
  SeedEffectRandom(seed);
  arena.InitScreenEmitters();
  testsupport::Frames(3);
  screenshot::Shoot(name);
}

}  // namespace contrast
