// The screen-filter and slot-filter catalogues as the start-up builds them,
// the blend-mode names, and the records' layout as the last-run record
// stores them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/filters/FilterCatalogue.h"
#include "engine/filters/SlotFilters.h"
#include "platform/Random.h"

namespace {
namespace PEXMORA_UNITY_ID {

// One expected parameter. Limits and value are held as floats for both kinds, and ExpectRecord
// casts the value back for integers. The largest number in the tables, 65535, is exact in a float,
// so nothing is lost.
struct P {
  const char* name;
  char kind;  // 'i' integer, 'f' float
  float lo, hi, value;
  int color;
};
// Shorthands for the two kinds. An integer parameter may carry the colour flag; a float one is
// expected without it.
P I(const char* n, float lo, float hi, float v, int color = 0) { return P{n, 'i', lo, hi, v, color}; }
P F(const char* n, float lo, float hi, float v) { return P{n, 'f', lo, hi, v, 0}; }

// One expected catalogue entry; the index is its position in the catalogue array, which is also
// the filter's number.
struct Record {
  int index;
  const char* name;
  std::vector<P> params;
};

// Built on the first call and shared afterwards. Names are compared character by character, so the
// trailing space in "Chroma Tone Sepia " and the spelling "Poseterize" are part of what is
// expected.
const std::vector<Record>& ScreenTable() {
  static const std::vector<Record> table = {
      {0, "Nothing", {}},
      {1, "Grayscale", {I("r_weight", 0, 255, 77), I("g_weight", 0, 255, 151), I("b_weight", 0, 255, 28), F("contrast", 0, 2, 1.0f)}},
      {2, "Sepia", {}},
      {3, "Chroma Tone Sepia ", {F("redTint", 0, 2, 1.0f), F("greenTint", 0, 2, 1.0f), F("blueTint", 0, 2, 1.0f)}},
      {4, "Invert Color", {I("maxR", 0, 31, 31), I("maxG", 0, 63, 63), I("maxB", 0, 31, 31), I("Custom Color", 0, 7, 0, 1)}},
      {5, "Color Tint", {I("color", 0, 65535, 32799, 1)}},
      {6, "Brightness Adjust", {I("factor", -100, 100, 10)}},
      {7, "Contrast Adjust", {F("Factor", 0, 2, 0.5f)}},
      {8, "Contrast Adjust v2", {F("Factor", 0, 2, 0.5f)}},
      {9, "Saturate", {F("Factor", 0, 2, 0.5f)}},
      {10, "Vibrance", {I("vibranceIncrease", 0, 15, 5)}},
      {11, "Intensity Filter", {F("intensityFactor", 0, 2, 1.2f), I("maxRed", 1, 31, 31), I("maxGreen", 1, 63, 63), I("maxBlue", 1, 31, 31)}},
      {12, "Old Film", {I("noiseIntensity", 1, 10, 3), I("contrast", 1, 10, 8)}},
      {13, "Old Grain", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8)}},
      {14, "Old Color", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8), I("rBoost", 1, 10, 4), I("gBoost", 1, 10, 3), I("bReduction", 1, 10, 2)}},
      {15, "Natural Old Film", {I("grainSize", 1, 10, 5), I("contrast", 1, 10, 8)}},
      {16, "Night Vision", {}},
      {17, "Thermal Vision", {}},
      {18, "Thermal Vision v2", {}},
      {19, "Infrared", {}},
      {20, "Box Blur", {I("Radius", 1, 10, 1), F("Strength", 0.1f, 2, 1.0f)}},
      {21, "Gaussian Blur", {I("Blur Iterations", 0, 10, 1)}},
      {22, "Sharpen", {}},
      {23, "BiLinear", {I("Filter Size", 1, 10, 1)}},
      {24, "Edge Detection", {}},
      {25, "Edge Color", {}},
      {26, "Colored Pencil", {}},
      {27, "Pencil", {}},
      {28, "Poseterize", {}},
      {29, "Mosaic", {I("blockSize", 1, 20, 10)}},
      {30, "Gameboy", {}},
      {31, "CRT", {}},
      {32, "Overlay", {I("Color", 0, 65535, 32799, 1), I("Alpha", 0, 255, 100)}},
      {33, "Pixelate", {I("BLOCK_SIZE", 1, 10, 2)}},
      {34, "Halftone", {}},
      {35, "Halftone V2", {I("Lightening Factor", 1, 10, 2), I("Darkening Factor", 1, 10, 1)}},
      {36, "Glow", {I("Radius", 1, 10, 5)}},
      {37, "Glow V2", {I("Radius", 1, 10, 2), I("Reduction Factor", 1, 10, 2)}},
      {38, "Vignette", {F("Intensity", 0, 1, 0.5f)}},
      {39, "Radial Blur", {I("Blur Radius", 1, 10, 5)}},
      {40, "Threshold", {I("Threshold", 1, 10, 5)}},
      {41, "Threshold V2", {I("Threshold", 1, 10, 5)}},
      {42, "Emboss", {I("Bias R", 0, 32, 16), I("Bias G", 0, 32, 32), I("Bias B", 0, 32, 16), I("X Offset", -10, 10, 1), I("Y Offset", -10, 10, 0), I("Color", 0, 8, 0, 1)}},
      {43, "Emboss V2", {I("Direction X", -10, 10, 1), I("Direction Y", -10, 10, 0), I("Depth", 0, 100, 10)}},
      {44, "Noise", {I("Intensity", 0, 10, 5)}},
      {45, "Invert Color Min", {I("maxR", 0, 31, 31), I("maxG", 0, 63, 63), I("maxB", 0, 31, 31), I("Custom Color", 0, 7, 0, 1)}},
      {46, "Brightness & Contrast", {I("Brightness", -20, 100, 0), F("Contrast", -2, 10, 1.0f)}},
  };
  return table;
}

// Looks at raw bytes rather than fields, so it also catches leftovers that a field comparison
// would pass over, such as text after a name's terminator. A length of 0 counts as zero.
bool AllZero(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// One record against the table: name, count, each parameter's kind, range,
// value (the other value 0), name, slider width and colour flag, and zero
// slots after the last.
void ExpectRecord(const FilterDefinition& d, const char* name, const std::vector<P>& params) {
  EXPECT_STREQ(d.name, name);
  // Covers the terminator and the rest of the name array. Records are stored as raw bytes, so
  // stray characters behind the name would end up in the stored data.
  EXPECT_TRUE(AllZero(d.name + std::strlen(name), sizeof d.name - std::strlen(name))) << "name padding of " << name;
  // A wrong count ends this check before params is indexed by the expected size. ASSERT leaves
  // only this function, so the caller still goes on to the next record.
  ASSERT_EQ(d.paramCount, static_cast<int>(params.size())) << name;
  for (size_t k = 0; k < params.size(); ++k) {
    // Adds the record and parameter name to any failure below, which would otherwise show only the
    // two values.
    SCOPED_TRACE(std::string(name) + " / " + params[k].name);
    const FilterParam& f = d.params[k];
    const P& e = params[k];
    EXPECT_STREQ(f.name, e.name);
    EXPECT_EQ(f.isFloat, e.kind == 'f' ? 1 : 0);
    EXPECT_EQ(f.minValue, e.lo);
    EXPECT_EQ(f.maxValue, e.hi);
    // A parameter has separate integer and float value fields; the one that does not match its
    // kind must stay 0.
    if (e.kind == 'f') {
      EXPECT_EQ(f.floatValue, e.value);
      EXPECT_EQ(f.intValue, 0);
    } else {
      EXPECT_EQ(f.intValue, static_cast<int>(e.value));
      EXPECT_EQ(f.floatValue, 0.0f);
    }
    EXPECT_EQ(f.sliderWidth, 40);
    EXPECT_EQ(f.isColor, e.color);
  }
  // A record has room for 15 parameters, and the unused ones must be zero in every byte.
  for (size_t k = params.size(); k < 15; ++k) EXPECT_TRUE(AllZero(&d.params[k], sizeof(FilterParam))) << name << " slot " << k;
}

class FilterCatalogueTest : public ::testing::Test {
 protected:
  // The seed has to come before InitFilterCatalogue, because some slot-filter defaults are drawn
  // at random while the catalogue is built. SlotRecordsWithTheirRandomDefaults replays the same
  // seed, 77, to know what was drawn.
  void SetUp() override {
    plat::SeedRandom(77);
    InitBlendModeNames();
    InitFilterCatalogue();
  }
};

TEST_F(FilterCatalogueTest, ScreenRecordsAsTheTableGivesThem) {
  // Records 0 to 46 are in use, in an array of 50.
  EXPECT_EQ(gScreenFilterCount, 47);
  ASSERT_EQ(ScreenTable().size(), 47u);
  for (const Record& r : ScreenTable()) ExpectRecord(gScreenFilterCatalogue[r.index], r.name, r.params);
  // Record 0 has its name and no parameters (its slots are zero, as the
  // table check above shows); the three spare records are zero throughout.
  for (int i = 47; i < 50; ++i) EXPECT_TRUE(AllZero(&gScreenFilterCatalogue[i], sizeof(FilterDefinition))) << i;
  // The colour flag is set only on the colour parameters of 4, 5, 32, 42, 45.
  std::vector<int> flagged;
  // The record number is pushed once for each flagged parameter, so a second flag within one
  // record would show up as a repeated number. The expected list thus also proves one flag per
  // record.
  for (int i = 0; i < 50; ++i)
    for (const FilterParam& f : gScreenFilterCatalogue[i].params)
      if (f.isColor) flagged.push_back(i);
  EXPECT_EQ(flagged, (std::vector<int>{4, 5, 32, 42, 45}));
  // The float limits and defaults are the f32 values nearest the decimals.
  EXPECT_EQ(gScreenFilterCatalogue[20].params[1].minValue, 0.1f);
  // Compared exactly, not within a tolerance: the catalogue must hold the same f32 that the
  // literal 1.2f gives.
  EXPECT_EQ(gScreenFilterCatalogue[11].params[0].floatValue, 1.2f);
}

// Ties the named constants to catalogue positions. Inserting or moving a record without
// renumbering the constants makes a name here come out wrong.
TEST_F(FilterCatalogueTest, ScreenFilterNumbersNameTheRecords) {
  const std::pair<int, const char*> named[] = {
      {ScreenFilterNothing, "Nothing"},           {ScreenFilterGrayscale, "Grayscale"},
      {ScreenFilterChromaToneSepia, "Chroma Tone Sepia "}, {ScreenFilterContrastAdjustV2, "Contrast Adjust v2"},
      {ScreenFilterPoseterize, "Poseterize"},     {ScreenFilterHalftoneV2, "Halftone V2"},
      {ScreenFilterGlowV2, "Glow V2"},            {ScreenFilterInvertColorMin, "Invert Color Min"},
      {ScreenFilterBrightnessAndContrast, "Brightness & Contrast"},
  };
  for (const auto& [n, name] : named) EXPECT_STREQ(gScreenFilterCatalogue[n].name, name);
  EXPECT_EQ(ScreenFilterBrightnessAndContrast, 46);
}

TEST_F(FilterCatalogueTest, SlotRecordsWithTheirRandomDefaults) {
  // The random defaults are the first draws after the seed, in the order
  // of the table: three for "Sin City Style", one for "Classic Sin City",
  // four for the colour overlay.
  plat::RandomState r{77};
  // The order of the draws matters. Declarators in one declaration are initialised from left to
  // right, so red, green and blue take the first, second and third number. The remainders keep
  // each default below its slider's maximum: red is at most 30 where the slider ends at 31.
  const int sinRed = r.Next() % 31, sinGreen = r.Next() % 63, sinBlue = r.Next() % 31;
  const int classic = r.Next() % 20;
  const int alpha = r.Next() % 250, red = r.Next() % 31, green = r.Next() % 63, blue = r.Next() % 31;
  // Built inside the test, unlike ScreenTable, because it holds the numbers just drawn.
  const std::vector<Record> table = {
      {0, "Grayscale", {I("r_weight", 0, 255, 77), I("g_weight", 0, 255, 151), I("b_weight", 0, 255, 28), F("contrast", 0, 2, 1.0f)}},
      {1, "Box Blur", {I("radius", 1, 10, 1), F("strength", 0.1f, 2, 1.0f)}},
      {2, "Vibrance", {I("vibranceIncrease", 0, 100, 10)}},
      {3, "Intensity", {F("Intensity Factor", 0, 5, 1.0f), I("Max Red", 0, 31, 31), I("Max Green", 0, 63, 63), I("Max Blue", 0, 31, 31)}},
      {4, "Gaussian Blur V2", {F("Blur Strength", 0.1f, 5, 1.0f)}},
      {5, "BiLinear", {I("Filter Size", 1, 10, 1)}},
      {6, "BiLinear V2", {F("filterStrength", 0.1f, 2, 1.0f)}},
      {7, "Pixelate", {I("BLOCK_SIZE", 1, 10, 2)}},
      {8, "Invert Color", {F("Intensity", 0.1f, 1, 1.0f)}},
      {9, "Sepia V2", {F("Red Tint", 0, 2, 1.0f), F("Green Tint", 0, 2, 1.0f), F("Blue Tint", 0, 2, 1.0f)}},
      {10, "CRT Filter", {F("Scanline Intensity", 0, 1, 0.5f), F("Red Adjust", 0, 1, 1.0f), F("Green Adjust", 0, 1, 1.0f), F("Blue Adjust", 0, 1, 1.0f)}},
      {11, "Posterize Filter", {I("Levels", 2, 20, 5)}},
      {12, "Gameboy Color", {}},
      {13, "Pencil Sketch", {F("sketchIntensity", 0.5f, 2, 1.0f)}},
      {14, "Colored Pencil", {}},
      {15, "Glow Filter", {I("radius", 1, 10, 3), I("reductionFactor", 1, 5, 2)}},
      {16, "Sin City Style", {I("Threshold", 0, 255, 128), I("Highlight Red", 0, 31, sinRed, 1), I("Highlight Green", 0, 63, sinGreen, 1), I("Highlight Blue", 0, 31, sinBlue, 1)}},
      {17, "Classic Sin City", {I("Threshold", 0, 255, classic)}},
      {18, "Halftone", {}},
      {19, "HalftoneV2", {I("Lightening Factor", 1, 10, 2), I("Darkening Factor", 1, 10, 2)}},
      {20, "Color Overlay", {I("Alpha", 0, 255, alpha), I("Red", 0, 31, red, 1), I("Green", 0, 63, green, 1), I("Blue", 0, 31, blue, 1)}},
  };
  for (const Record& rec : table) ExpectRecord(gFilterDefinitions[rec.index], rec.name, rec.params);
  // This is the highest type number, not a count: types 0 to 20 make 21 records.
  // gScreenFilterCount, by contrast, is a count.
  EXPECT_EQ(gSlotFilterLastType, 20);
  // Nothing else of the catalogue draws: the next number follows on.
  EXPECT_EQ(plat::Random(), r.Next());
}

TEST_F(FilterCatalogueTest, ResetCopiesTheTypesRecordIntoTheSlot) {
  gFilterSlotType[7] = static_cast<int>(FilterType::SlotFilterGlowFilter);
  // Filling the slot with a pattern first means that any byte the reset failed to copy shows up in
  // the comparison.
  std::memset(&gFilterSlotParams[7], 0xAB, sizeof(FilterDefinition));
  ResetFilterSlot(7);
  // Type 15 is the glow filter, so its whole record must now be in slot 7, byte for byte.
  EXPECT_EQ(std::memcmp(&gFilterSlotParams[7], &gFilterDefinitions[15], sizeof(FilterDefinition)), 0);
  // Outside the slots or the types nothing is written.
  for (int type : {-1, 21}) {
    gFilterSlotType[8] = type;
    std::memset(&gFilterSlotParams[8], 0xCD, sizeof(FilterDefinition));
    ResetFilterSlot(8);
    // Byte 100 lies inside the 256-byte name. The names are far shorter and padded with zeros, so
    // copying any record would have turned this byte into 0.
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&gFilterSlotParams[8])[100], 0xCD) << type;
  }
  // Slot numbers outside the array must simply return; there is no slot to inspect afterwards.
  ResetFilterSlot(-1);
  ResetFilterSlot(100);
  // The slot types are globals and this fixture has no TearDown, so set them back to 0 for the
  // tests that follow.
  gFilterSlotType[7] = gFilterSlotType[8] = 0;
}

TEST_F(FilterCatalogueTest, BlendModeNames) {
  // The position in this list is the blend mode's number, from 0 for "None" to 25 for
  // "ColorDodge", so the order matters as much as the spelling.
  const char* expected[26] = {"None",        "Overlay",      "OverlayV2",     "Multiply",   "Subtractive",
                              "HardLight",   "ColorBurn",    "SoftSubtractive", "SoftAdditive", "Darken",
                              "Luminance",   "Divide",       "SoftLight",     "Exclusion",  "Desaturation",
                              "SoftLightV2", "Screen",       "Difference",    "Contrast Diff", "Sepia",
                              "Grayscale",   "GrayscaleV2",  "Lighten",       "Additive",   "Saturation",
                              "ColorDodge"};
  for (int m = 0; m < 26; ++m) EXPECT_STREQ(gBlendModeNames[m], expected[m]) << m;
}

// The catalogue as the last-run record stores it: raw little-endian bytes
// at fixed offsets, 4,520 to a record.
TEST_F(FilterCatalogueTest, StoredBytesSitAtTheirOffsets) {
  // The whole catalogue: 50 records x 4,520 bytes = 226,000. The copy takes its length from this
  // block, so the two sizes must stay in step.
  std::vector<unsigned char> block(226'000);
  std::memcpy(block.data(), gScreenFilterCatalogue, block.size());
  // Puts the number together from its bytes, lowest first, whatever the alignment. The top byte is
  // made unsigned before the shift because it can reach the sign bit, as 0xC1 does in the X Offset
  // check below.
  auto i32 = [&](size_t at) {
    return static_cast<int32_t>(block[at] | block[at + 1] << 8 | block[at + 2] << 16 | static_cast<uint32_t>(block[at + 3]) << 24);
  };
  // Copies the bits into a float; a pointer cast between the two types would break the aliasing
  // rules.
  auto f32 = [&](size_t at) {
    const int32_t bits = i32(at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  };
  // A record starts at its number times 4,520, so record 42 begins at byte 189,840.
  const size_t grey = 1 * 4520, emboss = 42 * 4520;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[grey])), "Grayscale");
  // The parameters follow the 256-byte name, 284 bytes each. Within one, the kind is at 0, minimum
  // at 4, maximum at 8, integer value at 12, float value at 16, name at 20, slider width at 276
  // and colour flag at 280.
  EXPECT_EQ(i32(grey + 256 + 0), 0);                          // r_weight: integer
  EXPECT_EQ(f32(grey + 256 + 8), 255.0f);                     // its maximum
  EXPECT_EQ(i32(grey + 256 + 12), 77);                        // its value
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[grey + 256 + 20])), "r_weight");
  EXPECT_EQ(i32(grey + 256 + 276), 40);                       // slider width
  // The contrast is the fourth parameter, so it starts 256 + 3 x 284 = 1,108 bytes into the
  // record.
  EXPECT_EQ(i32(grey + 256 + 3 * 284), 1);                    // contrast: float
  EXPECT_EQ(f32(grey + 256 + 3 * 284 + 16), 1.0f);            // its value
  // The count comes after all 15 parameter slots: 256 + 15 x 284 = 4,516. Its 4 bytes complete the
  // 4,520.
  EXPECT_EQ(i32(grey + 4516), 4);                             // the count
  EXPECT_EQ(i32(emboss + 256 + 5 * 284 + 280), 1);            // "Color" is a colour
  // Compared as bits, which pins the f32 encoding itself: -10 is -1.25 x 2^3, giving the sign bit,
  // exponent 127 + 3 = 130 and fraction 0.25.
  EXPECT_EQ(i32(emboss + 256 + 3 * 284 + 4), static_cast<int32_t>(0xC1200000));  // X Offset minimum -10.0
  // The last record in use has two parameters, brightness and contrast; reading its count shows
  // that the record size holds right up to there.
  EXPECT_EQ(i32(46 * 4520 + 4516), 2);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
