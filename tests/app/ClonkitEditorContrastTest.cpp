// The Clonkit editors write their panel's lines and their notices in plain
// red and white text over the arena they edit, whose blocks (bright ones
// among them) lie under the top left: every text they write stands out
// from what lies behind it (4.5 : 1, tests/support/TextContrast.h), in the
// draw record and in the finished frame. Each editor is reached as a player
// reaches it: "clonkit edit" with its notice of the numbers taken, its
// information shown in words and in numbers and its name entry; a race's
// Shift+F9 with the track-piece editor's notice of a missing piece
// (numpad 0).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RunFrame.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "arcade/VeloxaRace.h"
#include "arcade/clonkit/editor/ClonkitEditor.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/DrawRecord.h"
#include "engine/Panels.h"
#include "options/RaceChooser.h"
#include "tests/TempFolder.h"
#include "tests/app/Screenshot.h"
#include "tests/support/FrameDriving.h"
#include "tests/support/TextContrast.h"
#include "tumblix/Arena.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::MoveTo;
using testsupport::PressKeys;

constexpr int kQ = 0x10, kH = 0x23, kN = 0x31, kReturn = 0x1C, kShift = 0x2A, kF9 = 0x43, kPad0 = 0x52;

class ClonkitEditorContrastTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(testsupport::StartGameForTest({.generatedArt = true, .unitSpeed = true}));
    gArena.multiPlayer = 0;
    gFrontEnd.inGameMenuOpen = 0;
    gFrontEnd.manualOpen = 0;
    gFrontEnd.racingNameDone = 1;
    gRaceTablesView = 0;
    gRaceMenuReset = 1;
    gRaceCategory = 1;
    gRaceSpeedClass = 1;
    gRaceOpponent = 0;
    MoveTo(790, 5);
  }
  void TearDown() override {
    KeepDrawRecord(false);
    gEditorNameEntry = 0;
    gEditorInfoMode = 0;
    testsupport::StopInputForTest();
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }

  // The editor's texts in the frame drawn with the pointer away from them,
  // over the arena as it is and over blocks of each colour drawn under the
  // panel, as a player draws them: each of `expected` among them, and every
  // one of them read, in the record and in the finished frame. The arena
  // is left as it was.
  static void ExpectTextsRead(const std::string& what, const std::vector<std::string>& expected) {
    SCOPED_TRACE(what);
    std::vector<int32_t> saved;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) saved.push_back(Cell(r, c));
    for (int block = 0; block <= kBlockColours; ++block) {
      SCOPED_TRACE(block == 0 ? std::string("the arena as it is") : "blocks of colour " + std::to_string(block));
      for (int r = 0; r < kRows && block > 0; ++r)
        for (int c = 0; c < kColumns; ++c) SetCell(r, c, block);
      KeepDrawRecord(true);
      MoveTo(600, 450);
      RunFrame();
      const std::vector<DrawnText> texts = DrawnTexts();
      for (const std::string& e : expected) {
        bool found = false;
        for (const DrawnText& t : texts) found = found || t.text == e;
        EXPECT_TRUE(found) << "\"" << e << "\" is written";
      }
      for (const std::string& f : contrast::Faults(texts)) ADD_FAILURE() << f;
      for (const std::string& f : contrast::FinishedFaults(texts)) ADD_FAILURE() << f;
      KeepDrawRecord(false);
    }
    for (int r = 0, k = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) SetCell(r, c, saved[static_cast<size_t>(k++)]);
  }
  // The cells under the panel's texts (the top left of the arena).
  static constexpr int kRows = 12, kColumns = 16, kBlockColours = 7;
  static int32_t Cell(int r, int c) {
    const int32_t* cell = gArena.Cell(r, c);
    return cell ? *cell : 0;
  }
  static void SetCell(int r, int c, int32_t v) {
    if (int32_t* cell = gArena.Cell(r, c)) *cell = v;
  }
};

// "clonkit edit" from the main menu, levels 0 to 3 of earlier runs taken:
// its notice under the information in words, then the information in
// numbers (H), with nothing hidden; the name entry (N) in place of both.
TEST_F(ClonkitEditorContrastTest, TheLevelEditorsTextsReadOverItsBlocks) {
  std::filesystem::remove("userbo");
  for (int n = 0; n < 4; ++n) WriteBytes("userbo/bo_level" + std::to_string(n) + ".bol", std::vector<uint8_t>(16, 7));
  gArena.screenState = ScreenEditors;
  gEditorSelector = 0;
  RunFrame();
  ASSERT_EQ(gEditorSaveKind, 1);
  const std::string taken = "Numbers 0-3 are taken: saving as bo_level4.bol";
  ExpectTextsRead("the information in words and the notice", {"Hit F1 for Help.", taken});
  PressKeys({kH});
  ASSERT_EQ(gEditorInfoMode, 1);
  ExpectTextsRead("the information in numbers and the notice", {taken});
  PressKeys({kH});
  PressKeys({kH});
  ASSERT_EQ(gEditorInfoMode, 0);
  PressKeys({kN});
  ASSERT_EQ(gEditorNameEntry, 1u);
  ExpectTextsRead("the name entry", {"Please enter new name "});
  PressKeys({kReturn});
}

// A race's Shift+F9 opens the track-piece editor; numpad 0 loads piece 0,
// which the folder does not hold: its notice names the file.
TEST_F(ClonkitEditorContrastTest, TheTrackPieceEditorsNoticeReadsOverItsBlocks) {
  std::filesystem::remove("tr_tobj0.tro");
  gArena.screenState = ScreenRaceMenu;
  testsupport::ClickEventAt(60, 28, 1);  // the first track
  MoveTo(790, 5);
  testsupport::ClickEventAt(380, 240, 1);  // "play"
  ASSERT_EQ(gArena.screenState, ScreenVeloxa);
  PressKeys({kShift, kF9});
  ASSERT_EQ(gArena.screenState, ScreenEditors);
  ASSERT_EQ(gEditorSaveKind, 0);
  PressKeys({kPad0});
  ExpectTextsRead("the missing piece", {"Missing piece tr_tobj0.tro"});
  screenshot::Shoot("track-piece-editor-notice");
  PressKeys({kQ});
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
