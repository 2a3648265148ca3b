// The jukebox panel shown over the particle page of the options screen,
// through whole frames of the program as a player drives them. The two share
// slider records (the panel's seek slider runs float slot 26 as the page's
// "MIN_SPEED_FACTOR" row does; its Volume page runs 25 and 15 and its
// Visuals page 28, as rows of the page do), and the panel runs after the
// page: still each slider is drawn at its own place and value, and a drag
// on one of them moves that one alone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DrawRecord.h"
#include "jukebox/JukeboxPanel.h"
#include "jukebox/Playback.h"
#include "jukebox/jukebox.h"
#include "options/ParticleTuning.h"
#include "platform/Mixer.h"
#include "tests/app/FrontEndFrames.h"
#include "tumblix/Arena.h"
#include "tumblix/QuickStart.h"

namespace {
namespace PEXMORA_UNITY_ID {

using namespace front_end_test;

constexpr uint8_t kF4 = 0x3E;
// The page's sliders run from x 420, 60 wide; the live game lies right of
// the page, and the panel (at x 550) right of that line.
constexpr int kPageTrackLeft = kParticleSliderX, kPageTrackRight = kParticleSliderX + 60;
constexpr int kPanelSide = 508;
// The pointer at rest, below the page and away from the panel.
constexpr Point kRest{300, 590};
// The panel's seek track: from its corner + 11, 209 wide.
constexpr int kSeekLeft = 11, kSeekWidth = 209;

bool OnThePage(const void* value) {
  const auto* p = static_cast<const unsigned char*>(value);
  const auto* first = reinterpret_cast<const unsigned char*>(&gArena.particleParams[0]);
  return p >= first && p < first + sizeof gArena.particleParams;
}

double SongLength() {
  plat::Mixer& mixer = plat::GameMixer();
  return plat::Mixer::BytesToSeconds(mixer.LengthBytes(gCurrentChannelGame));
}

const DrawnSlider* Find(const std::vector<DrawnSlider>& drawn, const void* value) {
  for (const DrawnSlider& d : drawn) {
    if (d.value == value) return &d;
  }
  return nullptr;
}

class PanelOverParticlePageTest : public FrontEndFrames {
 protected:
  void SetUp() override {
    FrontEndFrames::SetUp();
    ASSERT_TRUE(gOwnMusicEngine);
    ASSERT_NE(gJukeboxSongPath[0], 0);
    // A one-player game, the panel shown with F4, the options screen opened
    // with Esc and its colour page switched to the particle tuning panel.
    ASSERT_EQ(StartQuickTumblix(1), 1);
    gArena.screenState = ScreenTumblixPlay;
    MoveTo({450, 300});
    Tap({kF4});
    ASSERT_EQ(gFrontEnd.jukeboxOverlay, 1u);
    Tap({kEsc});
    ASSERT_EQ(gArena.screenState, ScreenGameOptions);
    gMenuScreens.colorPageMode = 2;
    gParticleTab = 0;
    gArena.screenState = ScreenShapeColorOptions;
    MoveTo(kRest);
    // "More" opens the panel's pages.
    HeldClick({gJukeboxPanelPos[0] + 140, gJukeboxPanelPos[1] + 62});
    ASSERT_EQ(gLocalJukeboxPageState, 1);
    ASSERT_GT(SongLength(), 4.0);
  }
  void TearDown() override {
    KeepDrawRecord(false);
    gFrontEnd.jukeboxOverlay = 0;
    gMenuScreens.colorPageMode = 0;
    gParticleTab = 0;
    gQuickTumblixSeats = 0;
    FrontEndFrames::TearDown();
  }
  // The song a share of its length in, as the panel's seek slider shows it
  // from the next frame.
  static void SeekTo(double share) {
    plat::GameMixer().SetPositionBytes(gCurrentChannelGame, plat::Mixer::SecondsToBytes(SongLength() * share));
  }
  // Where the seek knob stands for the song's place: its share of the
  // track, kept within the track less the knob's width.
  static int SeekKnobX(const DrawnSlider& seek) {
    const double share = static_cast<double>(gJukeboxSeekValue) / SongLength();
    const int left = gJukeboxPanelPos[0] + kSeekLeft;
    const int knobWidth = seek.knob.Width();
    return std::clamp(left + static_cast<int>(share * kSeekWidth), left, left + kSeekWidth - knobWidth);
  }
  // One frame with the pointer where it is, and the sliders it drew.
  static std::vector<DrawnSlider> RecordFrame() {
    KeepDrawRecord(true);
    Frame();
    std::vector<DrawnSlider> drawn = DrawnSliders();
    KeepDrawRecord(false);
    return drawn;
  }
  // The page's sliders keep to their tracks (and their fill with them: no
  // track runs out over the game); the panel's all lie right of the line
  // between the two, and its seek knob stands at the song's place.
  static void ExpectEachAtItsOwnPlace(const std::vector<DrawnSlider>& drawn) {
    int pageSliders = 0;
    for (const DrawnSlider& d : drawn) {
      if (OnThePage(d.value)) {
        ++pageSliders;
        EXPECT_GE(d.knob.left, kPageTrackLeft) << "a knob of the page at y " << d.knob.top;
        EXPECT_LE(d.knob.right, kPageTrackRight) << "a knob of the page at y " << d.knob.top;
        if (!d.fill.Empty()) {
          EXPECT_LE(d.fill.right, kPageTrackRight) << "the filled track of the page's row at y " << d.fill.top;
        }
      } else {
        EXPECT_FALSE(d.knob.Empty()) << "a slider of the panel at y " << d.box.top << " has its knob";
        EXPECT_GE(d.knob.left, kPanelSide) << "a knob of the panel at y " << d.knob.top;
        EXPECT_GE(d.box.left, kPanelSide) << "a slider of the panel at y " << d.box.top;
      }
    }
    EXPECT_EQ(pageSliders, 30) << "every row of the page drew its slider";
    const DrawnSlider* seek = Find(drawn, &gJukeboxSeekValue);
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->knob.left, SeekKnobX(*seek)) << "the seek knob at the song's place";
  }
};

// With the Volume page (float slots 25 and 15) and then the Visuals page
// (28) open, the song halfway and then a fifth in, the panel's knobs stand
// at their own values on the panel and the page's on their own tracks.
// (Before, each slider drew at the place the record's last call left: the
// panel's knobs black at x 420 on the page, its own sliders without knob
// or fill, and the page's "MIN_SPEED_FACTOR" track run out over the game to
// the seek knob.)
TEST_F(PanelOverParticlePageTest, EachSliderIsDrawnAtItsOwnPlaceAndValue) {
  struct Tab {
    const char* name;
    int number;
    Point at;  // a click on it
    std::vector<const void*> sliders;
  } const tabs[] = {
      {"Volume", 0, {17, 81}, {&gMusicVolume, &gMasterVolume}},
      {"Visuals", 2, {110, 81}, {&gJukeboxAnimationSpeed}},
  };
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(tab.name);
    HeldClick({gJukeboxPanelPos[0] + tab.at.x, gJukeboxPanelPos[1] + tab.at.y});
    ASSERT_EQ(gLocalJukeboxTab, tab.number);
    MoveTo(kRest);
    for (const double share : {0.5, 0.2}) {
      SCOPED_TRACE(share);
      SeekTo(share);
      Frame();
      const std::vector<DrawnSlider> drawn = RecordFrame();
      for (const void* value : tab.sliders) EXPECT_NE(Find(drawn, value), nullptr) << "the tab's slider is drawn";
      ExpectEachAtItsOwnPlace(drawn);
      const DrawnSlider* seek = Find(drawn, &gJukeboxSeekValue);
      ASSERT_NE(seek, nullptr);
      EXPECT_NEAR(seek->knob.left, gJukeboxPanelPos[0] + kSeekLeft + share * kSeekWidth, 4.0);
    }
  }
}

// A press on the page's "MIN_SPEED_FACTOR" slider moves that row alone:
// its increase arrow steps it, a drag on its track drags it, and all the
// while the seek slider of the same record keeps the song's place and the
// song plays on where it was; a drag on the seek slider moves the song
// alone, and the page's row keeps its value. A dragged knob follows the
// pointer.
TEST_F(PanelOverParticlePageTest, APressOnOneSliderOfARecordMovesThatOneAlone) {
  const ParticleRow* row = nullptr;
  for (const ParticleRow& r : kParticleRows) {
    if (r.slot == 26 && r.kind == ParticleRowKind::Float) row = &r;
  }
  ASSERT_NE(row, nullptr);
  // The record of player 4's shapes, which the one-player game behind does
  // not use.
  HeldClick({220 + 45 * 3 + 20, 12});
  ASSERT_EQ(gParticleTab, 3);
  float& minSpeed = reinterpret_cast<float*>(&gArena.particleParams[3])[row->word];
  minSpeed = 0.0f;
  SeekTo(0.5);
  Frame();
  double songAt = gJukeboxSeekValue;
  // The middle row of the track and the arrows: the slider's y (the row's
  // y + 10) less the arrows' height (8), plus 2, plus 4.
  const int pageTrackY = row->y + 10 - 2;
  // The increase arrow, held.
  MoveTo({kPageTrackRight + 5, pageTrackY});
  MoveTo({kPageTrackRight + 5, pageTrackY});
  Press(10);
  // 0.3 of a step a frame: three steps in ten frames, or four with what
  // the steps carried before.
  EXPECT_GE(minSpeed, 0.15f - 1e-5f) << "the arrow steps the row";
  EXPECT_LE(minSpeed, 0.2f + 1e-5f);
  const std::vector<DrawnSlider> stepping = RecordFrame();
  const DrawnSlider* seekWhileStepping = Find(stepping, &gJukeboxSeekValue);
  ASSERT_NE(seekWhileStepping, nullptr);
  EXPECT_EQ(seekWhileStepping->knob.left, SeekKnobX(*seekWhileStepping)) << "the seek knob at the song's place";
  EXPECT_NEAR(gJukeboxSeekValue, songAt, 2.0) << "the song plays on where it was";
  Release();
  ExpectEachAtItsOwnPlace(RecordFrame());

  // A drag on the row's track.
  minSpeed = 0.0f;
  SeekTo(0.5);
  Frame();
  songAt = gJukeboxSeekValue;
  MoveTo({kPageTrackLeft + 30, pageTrackY});
  MoveTo({kPageTrackLeft + 30, pageTrackY});
  Press(2);
  EXPECT_GT(minSpeed, 0.0f) << "the page's row dragged";
  DragTo({kPageTrackLeft + 40, pageTrackY});
  const std::vector<DrawnSlider> dragging = RecordFrame();
  const DrawnSlider* page = Find(dragging, &minSpeed);
  const DrawnSlider* seek = Find(dragging, &gJukeboxSeekValue);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(seek, nullptr);
  EXPECT_GE(page->knob.left, kPageTrackLeft + 35) << "the dragged knob follows the pointer";
  EXPECT_EQ(seek->knob.left, SeekKnobX(*seek)) << "the seek knob stays at the song's place";
  EXPECT_NEAR(gJukeboxSeekValue, songAt, 2.0) << "the song plays on where it was";
  Release();
  const float dragged = minSpeed;

  // Now the seek slider, to about a fifth of the song.
  const int seekY = gJukeboxPanelPos[1] + 5 - 8 + 2 + 4;
  const int seekX = gJukeboxPanelPos[0] + kSeekLeft + kSeekWidth / 5;
  MoveTo({seekX, seekY});
  MoveTo({seekX, seekY});
  Press(2);
  Release();
  const double share = gJukeboxSeekValue / SongLength();
  EXPECT_NEAR(share, 0.2, 0.05) << "the song moved to the pointer's place";
  EXPECT_EQ(minSpeed, dragged) << "the page's row kept its value";
  const std::vector<DrawnSlider> after = RecordFrame();
  const DrawnSlider* pageAfter = Find(after, &minSpeed);
  ASSERT_NE(pageAfter, nullptr);
  EXPECT_LE(pageAfter->knob.right, kPageTrackRight);
  EXPECT_LE(pageAfter->fill.right, kPageTrackRight) << "no track over the game";
  ExpectEachAtItsOwnPlace(after);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
