// The picture-level editor's help pages on a started game, through the
// editor's own frame and through whole frames of the program: paging with
// the buttons, the buttons each page shows, the page kept between visits,
// "exit" back to the picture page in the same frame, and every text inside
// its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HelpPages.h"
#include "app/ScreenDispatch.h"
#include "app/Shell.h"
#include "common/FrameState.h"
#include "common/FrontEnd.h"
#include "common/ScreenStates.h"
#include "engine/BitmapFont.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Transition.h"
#include "platform/Input.h"
#include "scenery/editors/LevelEditor.h"
#include "scenery/editors/LevelEditorHelp.h"
#include "scenery/editors/LevelList.h"
#include "tests/TempFolder.h"
#include "tests/app/PageText.h"
#include "tests/support/FrameDriving.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

namespace {
namespace PEXMORA_UNITY_ID {

using testsupport::PlacePointer;

namespace fs = std::filesystem;

constexpr uint32_t kScreenEditors = 26;
constexpr int kHelpCommandY = 499;  // the picture page's "Help" command

bool IsLevelFolder(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "level edit" || lower == "my levels";
}

class LevelEditorHelpTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The generated art beside the program (fonts, the page backdrop, the
    // frame edges), without its level folders: the editor lists none.
    for (const auto& entry : fs::directory_iterator(PEXMORA_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name != "ZelArt" && name != "zelart") {
        fs::create_symlink(entry.path(), name);
        continue;
      }
      fs::create_directory(name);
      for (const auto& inner : fs::directory_iterator(entry.path())) {
        const std::string innerName = inner.path().filename().string();
        if (!IsLevelFolder(innerName)) fs::create_symlink(inner.path(), name + "/" + innerName);
      }
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::StartEditorForTest());
    keptPointer_[0] = gPointerBob.width;
    keptPointer_[1] = gPointerBob.height;
    testsupport::OpenEditorPageForTest(EditorHelpPage);
    gHelpPage = 0;
    gEditorSelector = 1;
    gArena.screenState = kScreenEditors;
    PlacePointer(795, 5);
  }
  void TearDown() override {
    ReleaseEditorThumbnails();
    plat::EndInputInjection();
    ShutdownDirectInput();
    gMouseButtons[0] = gMouseButtons[1] = 0;
    gPointerBob.width = keptPointer_[0];
    gPointerBob.height = keptPointer_[1];
    gEditorMode = EditorPicturePage;
    gHelpPage = 0;
    gLevelListCount = 0;
    gEditorSelectedLevel = 0;
    gArena.screenState = ScreenMainMenu;
    ShutdownGame();
    TempFolderTest::TearDown();
  }
  static void Frame() { gGameWorld.RunLevelEditor(0); }
  // The left button pressed over a point for one editor frame, after a frame
  // with every button up (which arms both click latches).
  static void Click(int x, int y) {
    PlacePointer(x, y);
    gClickReady = 1;
    gMouseReleased = 1;
    gMouseButtons[0] = 0x80;
    Frame();
    gMouseButtons[0] = 0;
  }
  static void ClickButton(LevelHelpButtonId id) {
    const LevelHelpButton& b = kLevelHelpButtons[id];
    Click(b.x + 5, kLevelHelpButtonY + 5);
  }
  // Whether the back buffer shows a bottom-line button in its plain style.
  static bool ButtonShown(LevelHelpButtonId id) {
    const LevelHelpButton& b = kLevelHelpButtons[id];
    return GlyphsShown([&] { gFrontEnd.font.DrawText(b.label, b.x, kLevelHelpButtonY, 18, 1, 1, 0); });
  }
  // Whether the back buffer shows a text of the pages as they draw it.
  static bool TextShown(const LevelHelpText& t) {
    return GlyphsShown([&] { gFrontEnd.font.DrawWrapped(t.text, t.x, t.y, t.size, t.width, 1); });
  }
  int keptPointer_[2] = {};
};

// A click on each button from a page: the page shown after it, and whether
// the help stays on screen.
struct PagingCase {
  const char* name;
  int page;
  LevelHelpButtonId button;
  int pageAfter;
  int modeAfter;
  bool acts;  // the button is there and takes the click
};

TEST_F(LevelEditorHelpTest, ButtonsPageThroughTheHelp) {
  const PagingCase cases[] = {
      {"next from the first page", 0, kHelpNextPage, 1, EditorHelpPage, true},
      {"next from page 4", 4, kHelpNextPage, 5, EditorHelpPage, true},
      {"no next on the last page", 5, kHelpNextPage, 5, EditorHelpPage, false},
      {"previous from page 1", 1, kHelpPreviousPage, 0, EditorHelpPage, true},
      {"previous from the last page", 5, kHelpPreviousPage, 4, EditorHelpPage, true},
      {"no previous on the first page", 0, kHelpPreviousPage, 0, EditorHelpPage, false},
      {"troubleshooter from the first page", 0, kHelpTroubleshooter, 4, EditorHelpPage, true},
      {"troubleshooter from page 2", 2, kHelpTroubleshooter, 4, EditorHelpPage, true},
      {"troubleshooter from page 4", 4, kHelpTroubleshooter, 4, EditorHelpPage, true},
      {"troubleshooter from the last page", 5, kHelpTroubleshooter, 4, EditorHelpPage, true},
      {"exit keeps the page", 3, kHelpExit, 3, EditorPicturePage, true},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    gEditorMode = EditorHelpPage;
    gHelpPage = c.page;
    ClickButton(c.button);
    EXPECT_EQ(gHelpPage, c.pageAfter);
    EXPECT_EQ(gEditorMode, c.modeAfter);
    // A button that acts takes the click, so no second one can act on it.
    EXPECT_EQ(gClickReady, c.acts ? 0 : 1);
  }
}

TEST_F(LevelEditorHelpTest, ClickNeedsTheClickLatch) {
  gHelpPage = 1;
  const LevelHelpButton& next = kLevelHelpButtons[kHelpNextPage];
  PlacePointer(next.x + 5, kLevelHelpButtonY + 5);
  gClickReady = 0;  // the button was held since an earlier click
  gMouseReleased = 1;
  gMouseButtons[0] = 0x80;
  Frame();
  gMouseButtons[0] = 0;
  EXPECT_EQ(gHelpPage, 1);
  EXPECT_EQ(gEditorMode, EditorHelpPage);
}

TEST_F(LevelEditorHelpTest, EachPageShowsItsTextsAndOnlyTheButtonsThatLeadSomewhere) {
  for (int page = 0; page < kLevelHelpPages; ++page) {
    SCOPED_TRACE(page);
    gHelpPage = page;
    gEditorMode = EditorHelpPage;
    Frame();
    ASSERT_EQ(gEditorMode, EditorHelpPage);
    EXPECT_TRUE(GlyphsShown([] { gFrontEnd.font.DrawWrapped("level  edit  help ", 220, 10, 40, 400, 1); }));
    for (const LevelHelpText& t : kLevelHelpTexts[page]) {
      if (t.text) {
        EXPECT_TRUE(TextShown(t)) << t.text;
      }
    }
    EXPECT_TRUE(ButtonShown(kHelpExit));
    EXPECT_TRUE(ButtonShown(kHelpTroubleshooter));
    EXPECT_EQ(ButtonShown(kHelpNextPage), page < 5);
    EXPECT_EQ(ButtonShown(kHelpPreviousPage), page >= 1);
  }
}

TEST_F(LevelEditorHelpTest, ButtonUnderThePointerIsHighlighted) {
  gHelpPage = 2;
  const LevelHelpButton& b = kLevelHelpButtons[kHelpTroubleshooter];
  PlacePointer(b.x + 5, kLevelHelpButtonY + 5);
  Frame();
  EXPECT_FALSE(ButtonShown(kHelpTroubleshooter));
  EXPECT_TRUE(ButtonShown(kHelpExit));
  PlacePointer(795, 5);
  Frame();
  EXPECT_TRUE(ButtonShown(kHelpTroubleshooter));
}

// "exit" hands back 0 at once: the picture page is drawn in the same frame,
// and the click that left the help moves no picture under it.
TEST_F(LevelEditorHelpTest, ExitShowsThePicturePageInTheSameFrame) {
  Frame();  // the level read, the thumbnails looked for
  gHelpPage = 3;
  gEditorPicture = 5;
  gEditorHelpText[0] = 0;
  ClickButton(kHelpExit);  // over the picture page's "Previous" too
  EXPECT_EQ(gEditorMode, EditorPicturePage);
  EXPECT_EQ(std::string(gEditorHelpText).rfind("Please set your data for Pic", 0), 0u) << gEditorHelpText;
  EXPECT_EQ(gEditorPicture, 5);
}

// The picture page's "Help" opens the help at the page left last.
TEST_F(LevelEditorHelpTest, HelpCommandReopensThePageLeftLast) {
  gHelpPage = 3;
  ClickButton(kHelpExit);
  ASSERT_EQ(gEditorMode, EditorPicturePage);
  Frame();
  Click(345, kHelpCommandY);
  EXPECT_EQ(gEditorMode, EditorHelpPage);
  PlacePointer(795, 5);
  Frame();
  EXPECT_EQ(gHelpPage, 3);
  EXPECT_TRUE(TextShown(kLevelHelpTexts[3][0]));  // "picture source"
  EXPECT_TRUE(ButtonShown(kHelpPreviousPage));
}

// Every heading and paragraph ends above the texts below it and above the
// buttons, within the page's width; the title keeps to the title band.
TEST_F(LevelEditorHelpTest, TextsKeepToTheirPlaces) {
  const BitmapFont& f = gFrontEnd.font;
  ASSERT_GT(f.MeasureText("level", 16), 0);
  EXPECT_LE(WrappedBottom(f, "level  edit  help ", 220, 10, 40, 400), 50);
  for (int page = 0; page < kLevelHelpPages; ++page) {
    int count = 0;
    while (count < kLevelHelpTextsPerPage && kLevelHelpTexts[page][count].text) ++count;
    ASSERT_LT(count, kLevelHelpTextsPerPage) << page;  // room for the end mark
    for (int i = 0; i < count; ++i) {
      const LevelHelpText& t = kLevelHelpTexts[page][i];
      SCOPED_TRACE(t.text);
      EXPECT_LE(t.x + t.width, 792);
      const int bottom = WrappedBottom(f, t.text, t.x, t.y, t.size, t.width);
      EXPECT_LE(bottom, kLevelHelpButtonY);
      for (int j = 0; j < count; ++j) {
        const LevelHelpText& u = kLevelHelpTexts[page][j];
        const bool below = u.y > t.y;
        const bool sideBySide = u.x >= t.x + f.MeasureText(t.text, t.size) || t.x >= u.x + f.MeasureText(u.text, u.size);
        if (below && !sideBySide) {
          EXPECT_LE(bottom, u.y) << "runs into " << u.text;
        }
      }
    }
  }
  // The headings of the names table stay left of the names, and the names
  // stay clear of one another.
  for (const LevelHelpText& t : kLevelHelpTexts[0]) {
    if (t.text && t.y >= 455) {
      EXPECT_LT(t.x + f.MeasureText(t.text, t.size), kLevelHelpNameTable[0].x) << t.text;
    }
  }
  for (const LevelHelpName& n : kLevelHelpNameTable) EXPECT_EQ(n.text[std::strlen(n.text) - 1], ' ');
}

// Each text drawn alone on a black page: its glyphs stay inside the page's
// frame and end above the buttons and above any text below it.
TEST_F(LevelEditorHelpTest, DrawnTextsStayInsideTheFrame) {
  BitmapFont& f = gFrontEnd.font;
  Surface* page = CreateOffscreenSurface(800, 600, kSystemMemory, 0);
  ASSERT_NE(page, nullptr);
  Surface* shown = gBackBuffer;
  gBackBuffer = page;
  for (int p = 0; p < kLevelHelpPages; ++p) {
    for (const LevelHelpText& t : kLevelHelpTexts[p]) {
      if (!t.text) break;
      SCOPED_TRACE(t.text);
      page->Fill(0, nullptr);
      f.DrawWrapped(t.text, t.x, t.y, t.size, t.width, 1);
      int right = -1, bottom = -1, pixels = 0;
      for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
          if (page->Row(y)[x] == 0) continue;
          ++pixels;
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
      }
      EXPECT_GT(pixels, 0);
      EXPECT_LE(right, 5 + 780 - 5);  // clear of the frame's right edge
      EXPECT_LT(bottom, kLevelHelpButtonY);
      for (const LevelHelpText& u : kLevelHelpTexts[p]) {
        if (!u.text) break;
        const bool sideBySide = u.x > right || t.x >= u.x + f.MeasureText(u.text, u.size);
        if (u.y > t.y && !sideBySide) {
          EXPECT_LT(bottom, u.y) << "runs into " << u.text;
        }
      }
    }
  }
  gBackBuffer = shown;
  ReleaseSurface(page);
}

// The front end's font draws letters, digits and a few marks only: every
// other character of a text would be left out of the page.
TEST_F(LevelEditorHelpTest, EveryCharacterOfTheTextsHasAGlyph) {
  const BitmapFont& f = gFrontEnd.font;
  std::vector<GlyphPlacement> placed(kTextBufferChars);
  auto check = [&](const char* text) {
    ASSERT_LT(std::strlen(text), static_cast<size_t>(kTextBufferChars)) << text;
    const size_t glyphs = std::count_if(text, text + std::strlen(text), [](char c) { return c != ' '; });
    EXPECT_EQ(static_cast<size_t>(f.LayoutText(text, 0, 0, 16, 1, 1, 0, placed.data(), kTextBufferChars)), glyphs)
        << text;
  };
  check("level  edit  help ");
  for (const auto& page : kLevelHelpTexts) {
    for (const LevelHelpText& t : page) {
      if (t.text) check(t.text);
    }
  }
  for (const LevelHelpButton& b : kLevelHelpButtons) check(b.label);
}

// The help through whole frames of the program: the editors hub running the
// level editor, the pointer moved and the button pressed by the mouse.
class LevelEditorHelpFrameTest : public LevelEditorHelpTest {
 protected:
  void SetUp() override {
    LevelEditorHelpTest::SetUp();
    const uint8_t up[4] = {};
    plat::InjectMouse(0, 0, 0, up);
    ASSERT_EQ(InitMouse(), 1);
    gPadPointerActive = 1;
    NoTransitions();
    RunFrame();
    NoTransitions();
  }
  static void NoTransitions() {
    gTransitionActive = 0;
    gTransitionRequest = 0;
  }
  // The pointer's hit box moved onto a point, then the left button pressed
  // for a frame and let go.
  static void ClickAt(int x, int y) {
    const uint8_t up[4] = {}, down[4] = {0x80, 0, 0, 0};
    plat::InjectMouse(x - gPointerBob.x, y - gPointerBob.y, 0, up);
    RunFrame();
    plat::InjectMouse(0, 0, 0, down);
    RunFrame();
    plat::InjectMouse(0, 0, 0, up);
    RunFrame();
    NoTransitions();
  }
};

TEST_F(LevelEditorHelpFrameTest, PagesTurnAndExitThroughTheProgramsFrames) {
  ASSERT_EQ(gArena.screenState, kScreenEditors);
  ASSERT_EQ(gEditorMode, EditorHelpPage);
  const LevelHelpButton& next = kLevelHelpButtons[kHelpNextPage];
  ClickAt(next.x + 10, kLevelHelpButtonY + 4);
  EXPECT_EQ(gHelpPage, 1);
  ClickAt(next.x + 10, kLevelHelpButtonY + 4);
  EXPECT_EQ(gHelpPage, 2);
  const LevelHelpButton& trouble = kLevelHelpButtons[kHelpTroubleshooter];
  ClickAt(trouble.x + 10, kLevelHelpButtonY + 4);
  EXPECT_EQ(gHelpPage, 4);
  ClickAt(kLevelHelpButtons[kHelpExit].x + 10, kLevelHelpButtonY + 4);
  EXPECT_EQ(gEditorMode, EditorPicturePage);
  EXPECT_EQ(gArena.screenState, kScreenEditors);
  EXPECT_EQ(gHelpPage, 4);
  ClickAt(345, kHelpCommandY);
  EXPECT_EQ(gEditorMode, EditorHelpPage);
  EXPECT_EQ(gHelpPage, 4);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
