/*
 * Checks the timed hint bubbles by setting slots of gHintTimers, calling RunHintBubbles once for
 * each frame and reading back the timers, the click flag or the pixels of gBackBuffer. A timer
 * below 200 means that its bubble is up, and 500 is the parked value of a bubble that is not.
 * Timers, input state and surfaces are globals, so the base fixture resets them around each test,
 * and a derived fixture has to run the base setup before its own. The text tests swap the
 * front-end font for flat-coloured letters and compare the picture with the font's own layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/HintBubbles.h"
#include "app/RunFrame.h"
#include "app/Statics.h"
#include "arcade/Tournament.h"
#include "engine/BobDraw.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr int kDikLeftShift = 0x2A, kDikRightShift = 0x36, kDikLeftCtrl = 0x1D, kDikA = 0x1E;

class HintBubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(InitDirectDraw(800, 600, 16, 0), 1);
    FillSurface(gBackBuffer, 0, nullptr);
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    // All slots start parked, so a test sees only the bubbles that it arms itself.
    std::fill(std::begin(gHintTimers), std::end(gHintTimers), 500.0f);
    gSpeedFactor = 1.0f;
    gClickReady = 0;
    // The text tests write names into gTournamentSave, so the copy taken here is put back in
    // TearDown.
    savedTournament = gTournamentSave;
  }
  void TearDown() override {
    std::fill(std::begin(gHintTimers), std::end(gHintTimers), 500.0f);
    std::memset(gKeyState, 0, sizeof gKeyState);
    std::memset(&gMouseState, 0, sizeof gMouseState);
    gSpeedFactor = 1.0f;
    gTournamentSave = savedTournament;
    ShutdownDirectDraw();
  }
  static bool Shown(int slot) { return gHintTimers[slot] < 200.0f; }
  TournamentSave savedTournament{};
};

// Letter glyphs of one solid colour each, so that the text a bubble draws can
// be read back from the picture.
class BubbleTextTest : public HintBubbleTest {
 protected:
  void SetUp() override {
    HintBubbleTest::SetUp();
    BitmapFont& font = gFrontEnd.font;
    std::copy(std::begin(font.letters), std::end(font.letters), std::begin(savedLetters));
    std::copy(std::begin(font.glyphWidths), std::end(font.glyphWidths), std::begin(savedWidths));
    // Known widths make the layout independent of whatever font was loaded before; the old widths
    // come back in TearDown.
    std::copy(kFixedGlyphWidths, kFixedGlyphWidths + kGlyphCount, font.glyphWidths);
    for (int i = 0; i < kLetterCount; ++i) {
      ASSERT_TRUE(CreateBob(&letters[i], 0, 0, 40, 40, 1, BobAttrSingleFrame | BobAttrVisible,
                            kSystemMemory, 0, 16));
      BobCurrentFrame(&letters[i])->Fill(Colour(i), nullptr);
      font.letters[i] = &letters[i];
    }
  }
  void TearDown() override {
    BitmapFont& font = gFrontEnd.font;
    // The font gets its own letters back before the test's are destroyed, so it never points at a
    // destroyed BOB.
    std::copy(std::begin(savedLetters), std::end(savedLetters), std::begin(font.letters));
    std::copy(std::begin(savedWidths), std::end(savedWidths), std::begin(font.glyphWidths));
    for (BOB& b : letters) DestroyBob(&b);
    HintBubbleTest::TearDown();
  }
  // Letter 0 gives 0x0841 and letter 1 gives 0x1082. The factor is odd, so the products stay
  // distinct and non-zero even after the cut to 16 bits, and no letter can pass for the cleared
  // background.
  static uint16_t Colour(int letter) { return static_cast<uint16_t>(0x0841 * (letter + 1)); }
  // Every glyph of the text, as the font lays it out at (x, y), is on the
  // picture: a glyph's left column shows its colour from its top row to its
  // last row but one (later glyphs overlap it only further right, and the
  // next line of a refusal bubble covers its last row).
  static void ExpectTextAt(const char* text, int x, int y, int size) {
    std::vector<GlyphPlacement> placed(300);
    const int n = gFrontEnd.font.LayoutText(text, x, y, size, 1, 1, 0, placed.data(), 300);
    int letters = 0;
    for (int i = 0; i < n; ++i) {
      const GlyphPlacement& g = placed[static_cast<size_t>(i)];
      // A negative letter marks a placement without a letter picture, so there is no colour to
      // look for.
      if (g.letter < 0) continue;
      ++letters;
      EXPECT_EQ(gBackBuffer->Row(g.y)[g.x], Colour(g.letter)) << text << " glyph " << i;
      EXPECT_EQ(gBackBuffer->Row(g.y + size - 2)[g.x], Colour(g.letter)) << text << " glyph " << i;
    }
    // Without this a layout that returned nothing would pass, since the loop would have compared
    // no pixel.
    EXPECT_GT(letters, 0) << text;
  }
  BOB letters[kLetterCount];
  BOB* savedLetters[kLetterCount] = {};
  int32_t savedWidths[kGlyphCount] = {};
};

// Frames until the bubble of `slot`, armed now, is no longer shown.
int FramesShown(int slot) {
  gHintTimers[slot] = 0.0f;
  int frames = 0;
  // The limit of 1000 frames ends the loop even if the timer stands still; the caller's comparison
  // then fails instead of hanging.
  while (gHintTimers[slot] < 200.0f && frames < 1000) {
    RunHintBubbles();
    ++frames;
  }
  return frames;
}

TEST_F(HintBubbleTest, ABubbleLastsTheSameTimeAtAnyFrameRate) {
  struct Case {
    float factor;
    int frames;
  } cases[] = {{1.0f, 200}, {2.0f, 400}};  // twice the reference rate: twice the frames
  for (const Case& c : cases) {
    // The timer grows by 1 / factor in a frame: at 2.0 each frame adds 0.5, so reaching 200 takes
    // 400 frames.
    gSpeedFactor = c.factor;
    EXPECT_EQ(FramesShown(4), c.frames) << c.factor;
  }
}

TEST_F(HintBubbleTest, KeysOtherThanShiftAndFreshClicksEndABubble) {
  struct Case {
    int key;  // -1 none
    bool button;
    int32_t clickReady;
    bool ends;
  } cases[] = {
      {kDikLeftShift, false, 0, false}, {kDikRightShift, false, 0, false},
      {kDikLeftCtrl, false, 0, true},   {kDikA, false, 0, true},
      {-1, true, 1, true},              {-1, true, 0, false},  // a click already used
      {-1, false, 1, false},
  };
  for (const Case& c : cases) {
    std::memset(gKeyState, 0, sizeof gKeyState);
    if (c.key >= 0) gKeyState[c.key] = 1;
    gMouseButtons[0] = c.button ? 1 : 0;
    gClickReady = c.clickReady;
    // From 20, a bubble that goes on reads 21 after one frame at factor 1, and one that is ended
    // reads the parked 500.
    gHintTimers[7] = 20.0f;
    RunHintBubbles();
    EXPECT_EQ(gHintTimers[7], c.ends ? 500.0f : 21.0f) << c.key << " " << c.button;
  }
}

TEST_F(HintBubbleTest, AHeldKeyEndsOneBubbleAFrame) {
  gHintTimers[2] = 0.0f;
  gHintTimers[8] = 50.0f;
  gKeyState[kDikA] = 1;
  RunHintBubbles();
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Shown(8));
  // Still 50 and not 51: ending slot 2 also stopped the walk over the slots. The key is still down
  // in the second call, which then ends slot 8.
  EXPECT_EQ(gHintTimers[8], 50.0f);  // not visited in that frame
  RunHintBubbles();
  EXPECT_FALSE(Shown(8));
}

TEST_F(HintBubbleTest, ARefusalBubbleTakesTheClickOnItsFirstFrameOnly) {
  for (int slot = 0; slot < 10; ++slot) {
    for (const float timer : {0.0f, 3.0f}) {
      std::fill(std::begin(gHintTimers), std::end(gHintTimers), 500.0f);
      gHintTimers[slot] = timer;
      gClickReady = 1;  // armed, the button already up again
      RunHintBubbles();
      // Only slots 0 to 3 are refusal bubbles, and only a timer of exactly 0 counts as the first
      // frame; the same slot at 3 leaves the click for others.
      const bool taken = slot <= 3 && timer == 0.0f;
      EXPECT_EQ(gClickReady, taken ? 0 : 1) << slot << " at " << timer;
      EXPECT_TRUE(Shown(slot)) << slot;
    }
  }
}

TEST_F(HintBubbleTest, NothingLoadedDrawsNothing) {
  // No panel texture, no edge sprites, no glyphs: every bubble runs, unseen.
  for (int slot = 0; slot < 10; ++slot) gHintTimers[slot] = 0.0f;
  RunHintBubbles();
  for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(gHintTimers[slot], 1.0f) << slot;
  // A grid of every seventh pixel is enough to catch a drawn panel; ASSERT stops at the first hit
  // instead of reporting thousands.
  for (int y = 0; y < 600; y += 7) {
    for (int x = 0; x < 800; x += 7) ASSERT_EQ(gBackBuffer->Row(y)[x], 0) << x << "," << y;
  }
}

TEST_F(BubbleTextTest, TournamentNamesAreDrawnAsStored) {
  const char* names[3] = {"Ann  LEE", "x", "quorvel master nine"};  // 19 characters
  for (int i = 0; i < 3; ++i) {
    std::memset(gTournamentSave.slots[i].name, 0, sizeof gTournamentSave.slots[i].name);
    std::strcpy(gTournamentSave.slots[i].name, names[i]);
  }
  for (int i = 0; i < 3; ++i) {
    FillSurface(gBackBuffer, 0, nullptr);
    gHintTimers[4 + i] = 0.0f;
    RunHintBubbles();
    // The three bubbles stand 40 rows apart: slot 5 has y = 360, so its lines are expected at rows
    // 375 and 395.
    const int y = 320 + 40 * i;
    ExpectTextAt("click to delete", 570 + 19, y + 15, 18);
    ExpectTextAt(names[i], 570 + 19, y + 35, 18);
    // Parked again, so that the next round draws its own bubble alone on the cleared picture.
    gHintTimers[4 + i] = 500.0f;
  }
}

TEST_F(BubbleTextTest, ANameThatFillsItsFieldStopsAtTheFieldsEnd) {
  char* name = gTournamentSave.slots[0].name;
  std::memset(name, 'k', sizeof gTournamentSave.slots[0].name);  // no terminator
  gHintTimers[4] = 0.0f;
  RunHintBubbles();
  // The timer moved on by one frame, so the bubble ran through normally although the name has no
  // end mark.
  EXPECT_EQ(gHintTimers[4], 1.0f);
  ExpectTextAt("click to delete", 589, 335, 18);
}

TEST_F(BubbleTextTest, RefusalBubblesDrawTheirTwoLines) {
  gHintTimers[3] = 0.0f;
  RunHintBubbles();
  // The first line is 21 high from row 90, so its last row is 110, where the second line begins;
  // the lowest row compared is 109.
  ExpectTextAt("you can not do this in", 19, 90, 21);
  ExpectTextAt("quorvel mode.", 19, 110, 18);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
