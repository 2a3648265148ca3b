// One slider per call: the frame, the filled track, the knob, the two arrows
// and the label, then the user's input. Ranges are worked in double and kept
// finite, so int ranges as wide as the whole i32 and float ranges out to the
// largest float map onto the track without overflow, and no value outside
// the range of the call (nor NaN) is ever written.
#include "engine/Slider.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BobDraw.h"
#include "engine/DrawRecord.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/Panels.h"
#include "engine/PressRecord.h"

Slider gOptionTiles[kOptionTileCount];
uint32_t gSliderArrowsArmed = 0;
uint32_t gSliderDragArmed = 0;
uint32_t gSliderActive = 0;
float gSliderStepAccum = 0.0f;
uint32_t gSliderExtendedRange = 0;
uint32_t gSliderHover = 0;
uint32_t gSliderTrackColor = 0;
SliderDrag gSliderDrag;

namespace {

constexpr int kDikEquals = 0x0D;

// The range in force for one call, and its span when the knob may be dragged
// over it (0 when it may not).
struct Range {
  double lo = 0.0, hi = 0.0;
  bool usable = false;  // both ends are numbers and lo <= hi: values may be written
  double span = 0.0;    // hi - lo when finite and positive, else 0 (no drag)
};

Range RangeOf(const Slider& s, bool widened) {
  Range r{s.min, s.max};
  if (widened && std::isfinite(r.lo) && std::isfinite(r.hi)) {
    r.hi *= 2.0;
    r.lo -= 200.0;
    r.hi = std::clamp(r.hi, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
    r.lo = std::clamp(r.lo, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
  }
  if (s.kind == 0 && !std::isnan(r.lo) && !std::isnan(r.hi)) {
    // An int variable holds no more than the i32 range.
    r.lo = std::clamp(r.lo, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    r.hi = std::clamp(r.hi, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
  }
  r.usable = !std::isnan(r.lo) && !std::isnan(r.hi) && r.lo <= r.hi;
  const double span = r.hi - r.lo;
  r.span = r.usable && std::isfinite(span) && span > 0.0 ? span : 0.0;
  return r;
}

double ValueOf(const Slider& s) {
  return s.kind == 0 ? static_cast<double>(*s.intValue) : static_cast<double>(*s.floatValue);
}

// Writes v held within the range (ints truncated toward zero).
void Write(Slider& s, const Range& r, double v) {
  if (!r.usable) return;
  if (std::isnan(v)) v = r.lo;
  v = std::clamp(v, r.lo, r.hi);
  if (s.kind == 0) {
    *s.intValue = static_cast<int32_t>(std::trunc(v));
  } else {
    *s.floatValue = static_cast<float>(v);
  }
}

// A pixel position truncated toward zero, held where an int can carry it.
int PixelTrunc(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -2e9, 2e9));
}

// Where the value puts the knob: its share of the range along the track,
// kept within x .. x + width - knobWidth.
int KnobFromValue(const Slider& s, const Range& range, float scale) {
  const double left = s.x * static_cast<double>(scale);
  const double trackW = s.width * static_cast<double>(scale);
  double kx = left;
  const double v = ValueOf(s);
  if (range.span > 0.0 && trackW > 0.0 && !std::isnan(v)) kx = (v - range.lo) * (trackW / range.span) + left;
  const double rightmost = s.x + s.width - s.knobWidth;
  kx = std::max(std::min(kx, rightmost), static_cast<double>(s.x));
  return PixelTrunc(std::trunc(kx));
}

const void* BoundVariable(const Slider& s) {
  return s.kind == 0 ? static_cast<const void*>(s.intValue) : static_cast<const void*>(s.floatValue);
}

// The drag of this press began on this slider: the same record with the
// same variable or at the same place.
bool DragBeganOn(const Slider& s) {
  return gSliderDrag.record == &s &&
         (gSliderDrag.value == BoundVariable(s) || (gSliderDrag.x == s.x && gSliderDrag.y == s.y));
}

// A drag goes on while the press that began it is held and not used up
// (a drag past either end of its track uses it up).
bool DragGoesOn() { return gSliderDrag.record && gMouseButtons[0] && gMouseReleased; }

uint16_t RecordColour(const Slider& s) {
  return static_cast<uint16_t>((s.red & 31) << 11 | (s.green & 63) << 6 | (s.blue & 31));
}

// A shared sprite drawn at (x, y) stretched to w x h, clipped to the screen.
void DrawInstance(SpriteInstance& in, int x, int y, int w, int h, int alpha) {
  in.x = x;
  in.y = y;
  if (!in.bob || !in.bob->state) return;
  ApplySpriteInstance(&in);
  DrawBobScaledClipped(in.bob, gBackBuffer, w, h, gScreenRect, alpha);
}

// A slider's name in the press record: its place in the one table.
std::string SliderName(const Slider& s) {
  // A record outside the table (a screen's own) has no place in it.
  const auto at = reinterpret_cast<std::uintptr_t>(&s), first = reinterpret_cast<std::uintptr_t>(gOptionTiles);
  const std::ptrdiff_t slot =
      at >= first && at < first + sizeof gOptionTiles ? static_cast<std::ptrdiff_t>((at - first) / sizeof(Slider)) : -1;
  if (slot >= kFloatPoolFirst && slot < kOptionTileCount && s.kind == 1)
    return "float slider " + std::to_string(slot - kFloatPoolFirst);
  if (slot >= kIntPoolFirst && slot < kIntPoolFirst + kIntSliderCount && s.kind == 0)
    return "int slider " + std::to_string(slot - kIntPoolFirst);
  if (slot >= 0 && slot < kOptionTileCount) return "option tile " + std::to_string(slot);
  return "slider";
}

bool PointerOver(int x, int y, int w, int h) { return BobOverlapsRect(&gPointerBob, x, y, w, h) != 0; }

void DrawLabel(Slider& s, int frameY, float scale, int displayOverride) {
  BOB& label = s.labelBob;
  switch (s.labelMode) {
    case 1: label.x = s.knob.x - 5, label.y = PixelTrunc(frameY - 12.0 * scale); break;
    case 2: label.x = s.x + 3, label.y = PixelTrunc(frameY * static_cast<double>(scale)); break;
    case 3: break;
    default: label.x = s.knob.x - 5, label.y = PixelTrunc(frameY + s.arrowHeight - 2.0 * scale); break;
  }
  if (displayOverride != kSliderNoOverride) {
    std::snprintf(s.label, sizeof s.label, "%d", displayOverride);
  } else if (s.kind == 0) {
    std::snprintf(s.label, sizeof s.label, "%d", *s.intValue);
  } else {
    std::snprintf(s.label, sizeof s.label, "%.2f", static_cast<double>(*s.floatValue));
  }
  Surface* frame = label.state ? BobCurrentFrame(&label) : nullptr;
  if (!frame || !gBackBuffer) return;
  const Rect under{label.x, label.y, label.x + label.width, label.y + label.height};
  KeyedAlphaBlit(gBackBuffer, frame, under, Rect{0, 0, label.width, label.height}, 0, 0, 0, 0, 1);
  DrawTextFont(s.label, 0, 0, 0, frame, -12, "Arial", 1, 1);
  if (s.labelMode == 4) return;
  if (KeepingDrawRecord()) {
    const TextLook look{"Arial", gTextHeightMode ? 14 : -12, 700, true};
    NoteDrawnText(gBackBuffer, s.label, label.x, label.y, look, 0, 0,
                  Rect{label.x, label.y, label.x + label.width, label.y + label.height});
  }
  DrawBob(&label, gBackBuffer);
}

}  // namespace

int UpdateSlider(Slider* slider, int noInput, int displayOverride, int clearRelease) {
  if (!slider || (slider->kind == 0 ? !slider->intValue : !slider->floatValue)) return 0;
  Slider& s = *slider;
  const float S = gUiScale;
  // 1. The range is put back as it came when the call ends.
  const float keptMax = s.max, keptMin = s.min;
  if (!gMouseButtons[0]) {
    gSliderArrowsArmed = 1;
    gSliderDragArmed = 1;
    gSliderActive = 0;
    gSliderDrag = SliderDrag{};
  }

  // 2. The track colour; Alt and "=" widen the range for this call; the
  // colour cycle steps.
  gSliderTrackColor = PackEmitterColor(s.trackColor.colour);
  gSliderExtendedRange = IsAltDown() && gKeyState[kDikEquals] ? 1 : 0;
  const Range range = RangeOf(s, gSliderExtendedRange != 0);
  AnimateColor(&s.trackColor);

  // 3. The knob black, the frame in the record's colour, more transparent
  // while the pointer is away.
  const uint16_t colour = RecordColour(s);
  if (Surface* k = s.knob.state ? BobCurrentFrame(&s.knob) : nullptr) k->Fill(0, nullptr);
  if (s.frame.bob && s.frame.bob->state) {
    if (Surface* f = BobCurrentFrame(s.frame.bob)) f->Fill(colour, nullptr);
  }
  const int arrowDrawHeight = s.decreaseArrow.drawHeight > 0 ? s.decreaseArrow.drawHeight : s.arrowHeight;
  const int frameX = s.x - s.arrowWidth + 2;
  const int frameY = PixelTrunc((s.y - arrowDrawHeight + 2) * static_cast<double>(S));
  const int frameW = s.width + 2 * s.arrowWidth - 2;
  DrawInstance(s.frame, frameX, frameY, frameW, s.arrowHeight,
               PointerOver(frameX, frameY, frameW, s.arrowHeight) ? 0 : s.frameAlpha);

  // 4. The knob stands where this call's own value puts it, or where the
  // drag of this slider put it: the record keeps the place of whichever call
  // ran it last, which may be another screen's. Then the filled part of the
  // track up to the knob, and the knob.
  const int trackLeft = PixelTrunc(s.x * static_cast<double>(S));
  if (DragGoesOn() && DragBeganOn(s)) {
    const int most = std::max(0, PixelTrunc(s.width * static_cast<double>(S)));
    s.knob.x = trackLeft + std::clamp(gSliderDrag.knobOffset, 0, most);
  } else {
    s.knob.x = KnobFromValue(s, range, S);
  }
  s.knob.y = PixelTrunc(frameY * static_cast<double>(S));
  const int fillLength = s.knob.x - s.x - 1;
  DrawBar(s.x, s.knob.y + 3, fillLength, 2, static_cast<uint16_t>(gSliderTrackColor), 0, 255);
  const bool knobShown = s.labelMode != 2 && s.knob.state;
  if (knobShown) {
    DrawBobScaledClipped(&s.knob, gBackBuffer, s.knobWidth, s.knobHeight, gScreenRect, 0);
  }

  // 5. The arrows on the record's colour, and the track's two lines.
  const int incX = PixelTrunc((s.x + s.width) * static_cast<double>(S));
  const int decX = PixelTrunc((s.x - s.arrowWidth) * static_cast<double>(S));
  const int incDrawHeight = s.increaseArrow.drawHeight > 0 ? s.increaseArrow.drawHeight : s.arrowHeight;
  const int incY = PixelTrunc((s.y - incDrawHeight + 2) * static_cast<double>(S));
  const int decY = frameY;
  if (gBackBuffer) {
    FillRectangle(incX, incY, incX + s.arrowWidth, incY + s.arrowHeight, colour, gBackBuffer);
    FillRectangle(decX, decY, decX + s.arrowWidth, decY + s.arrowHeight, colour, gBackBuffer);
  }
  DrawInstance(s.increaseArrow, incX, incY, s.arrowWidth, s.arrowHeight, 0);
  DrawInstance(s.decreaseArrow, decX, decY, s.arrowWidth, s.arrowHeight, 0);
  DrawInstance(s.track, trackLeft, PixelTrunc(frameY + s.arrowHeight - 2.0 * S), s.width, 2, 0);
  DrawInstance(s.track, trackLeft, PixelTrunc(frameY * static_cast<double>(S)), s.width, 2, 0);

  // What a press may take of the slider: its frame, both arrows and the
  // knob, as drawn (the draw record's box of it).
  Rect pressBox{};
  if (KeepingDrawRecord() || PressRecordOn()) {
    Rect box{frameX, frameY, frameX + frameW, frameY + s.arrowHeight};
    const auto add = [&](int x, int y, int w, int h) {
      if (w <= 0 || h <= 0) return;
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + w), std::max(box.bottom, y + h)};
    };
    add(decX, decY, s.arrowWidth, s.arrowHeight);
    add(incX, incY, s.arrowWidth, s.arrowHeight);
    if (knobShown) add(s.knob.x, s.knob.y, s.knobWidth, s.knobHeight);
    DrawnSlider drawn{&s, box, BoundVariable(s), Rect{}, Rect{}};
    if (knobShown) drawn.knob = Rect{s.knob.x, s.knob.y, s.knob.x + s.knobWidth, s.knob.y + s.knobHeight};
    // The bar's pixels run from x to x + its length.
    if (fillLength > 0) drawn.fill = Rect{s.x, s.knob.y + 3, s.x + fillLength + 1, s.knob.y + 5};
    if (KeepingDrawRecord()) NoteDrawnSlider(drawn);
    pressBox = box;
    if (PressRecordOn() && !noInput) NotePressable(SliderName(s).c_str(), "", pressBox, BoundVariable(s));
  }

  // 6. The label.
  DrawLabel(s, frameY, S, displayOverride);

  int result = -1;
  const bool overInc = PointerOver(incX, incY, s.arrowWidth, s.arrowHeight);
  const bool overDec = PointerOver(decX, decY, s.arrowWidth, s.arrowHeight);
  const bool overTrack = PointerOver(s.x, frameY, s.width - 5, s.arrowHeight);
  if (!noInput) {
    const double left = s.x * static_cast<double>(S);
    const double trackW = s.width * static_cast<double>(S);
    // 9. A press on an arrow steps the value; a press on the track drags
    // the knob, unless a drag of this press began on another slider.
    if (gMouseButtons[0] && gMouseReleased) {
      if ((overInc || overDec) && gSliderArrowsArmed) {
        if (clearRelease) gMouseReleased = 0;
        gSliderActive = 1;
        gSliderDragArmed = 0;
        const bool shift = IsShiftDown() != 0, ctrl = IsCtrlDown() != 0;
        float rate = s.kind == 1 ? (shift && ctrl ? 2.0f : (shift ? 1.0f : 0.3f))
                                 : (shift && ctrl ? 1.0f : (shift ? 0.6f : 0.2f));
        rate /= gSpeedFactor > 0.0f ? gSpeedFactor : 1.0f;
        gSliderStepAccum += rate;
        if (gSliderStepAccum >= 1.0f) {
          gSliderStepAccum -= 1.0f;
          const double step = s.kind == 1 ? 0.05 : (range.hi == 20000.0 ? 300.0 : 1.0);
          double v = ValueOf(s);
          if (std::isnan(v)) v = range.lo;
          Write(s, range, overInc ? v + step : v - step);
        }
        // A carried fraction outside 0..1 starts again from 0.
        if (!(gSliderStepAccum >= 0.0f && gSliderStepAccum <= 1.0f)) gSliderStepAccum = 0.0f;
        result = kSliderChanged;
        if (PressRecordOn()) NotePressTaken(SliderName(s).c_str(), "", pressBox, BoundVariable(s));
      } else if (s.labelMode != 2 && !s.noDrag && overTrack && gSliderDragArmed && range.span > 0.0 &&
                 trackW > 0.0 && (!gSliderDrag.record || DragBeganOn(s))) {
        gSliderActive = 1;
        gSliderArrowsArmed = 0;
        double kx = gPointerX;
        if (kx < left) {
          kx = left;
          gMouseReleased = 0;
        }
        const double right = (s.x + s.width) * static_cast<double>(S);
        if (kx >= right) {
          kx = right;
          gPointerX = PixelTrunc(right);
          gMouseReleased = 0;
        }
        s.knob.x = PixelTrunc(kx);
        gSliderDrag = SliderDrag{&s, BoundVariable(s), s.x, s.y, s.knob.x - trackLeft};
        double v = (kx - left) / trackW * range.span + range.lo;
        if (s.kind == 0) v = std::trunc(v);
        Write(s, range, v);
        result = kSliderChanged;
        if (PressRecordOn()) NotePressTaken(SliderName(s).c_str(), "", pressBox, BoundVariable(s));
      }
    }
  }

  // 10. Hover and the result.
  if (overInc || overDec || overTrack) gSliderHover = 1;
  s.max = keptMax;
  s.min = keptMin;
  if (result == kSliderChanged) return result;
  if (gClickReady && gMouseButtons[0]) return kSliderClickElsewhere;
  return static_cast<int>(gSliderHover);
}

namespace {
int RunSlot(Slider* s, uint32_t kind, int x, int y, int width, float min, float max, int labelMode) {
  s->kind = kind;
  s->x = x;
  s->y = y;
  s->width = width;
  s->min = min;
  s->max = max;
  s->labelMode = labelMode;
  return UpdateSlider(s, 0, kSliderNoOverride, 0);
}
}  // namespace

int RunIntSlider(int slot, int x, int y, int width, int32_t min, int32_t max, int32_t* value, int labelMode) {
  if (slot < 0 || slot >= kIntSliderCount || !value) return 0;
  Slider* s = &gIntSliders[slot];
  s->intValue = value;
  s->floatValue = nullptr;
  return RunSlot(s, 0, x, y, width, static_cast<float>(min), static_cast<float>(max), labelMode);
}

int RunFloatSlider(int slot, int x, int y, int width, float min, float max, float* value, int labelMode) {
  if (slot < 0 || slot >= kFloatSliderCount || !value) return 0;
  Slider* s = &gFloatSliders[slot];
  s->floatValue = value;
  s->intValue = nullptr;
  return RunSlot(s, 1, x, y, width, min, max, labelMode);
}
