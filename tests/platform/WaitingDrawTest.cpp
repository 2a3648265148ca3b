// The waiting whole-surface draws (FillWhenUsed, CopyWhenUsed) leave every
// pixel as the same draws made at once: a table of what a program does with
// the surfaces afterwards (reads them, writes a row, fills, blits onto them
// and from them, locks, copies, moves, assigns, destroys the source, covers
// them with an opaque picture), each run with the draws waiting and again
// with them made at once, every pixel that anything reads compared, and the
// surfaces at the end. Where an opaque picture covers a surface the waiting
// draw is never made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PixelLoops.h"
#include "platform/Surface.h"
#include "tests/support/PixelLoopForms.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

constexpr int kW = 48, kH = 30;
constexpr uint16_t kKey = 0xF81F;

Surface Patterned(int seed, int w = kW, int h = kH) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = static_cast<uint16_t>(seed * 4099 + x * 31 + y * 1777 + 1);
      if (p == kKey) p ^= 0x0101;
      s.Row(y)[x] = p;
    }
  return s;
}

// The surfaces of one run: a page (the back buffer's part) drawn on, a
// picture copied onto it later, an opaque picture without the key and one
// with key pixels, and what the run saw.
struct Scene {
  std::unique_ptr<Surface> page = std::make_unique<Surface>(Patterned(1));
  std::unique_ptr<Surface> backdrop = std::make_unique<Surface>(Patterned(2));
  std::unique_ptr<Surface> opaque = std::make_unique<Surface>(Patterned(3));
  std::unique_ptr<Surface> sprite = std::make_unique<Surface>(Patterned(4));
  std::vector<std::vector<uint16_t>> seen;
  Scene() {
    opaque->SetColorKey(kKey);
    sprite->SetColorKey(kKey);
    for (int y = 0; y < kH; y += 3) sprite->Row(y)[y % kW] = kKey;
  }
  // Every pixel of a surface as a reader sees it.
  void See(const Surface& s) {
    std::vector<uint16_t> px;
    for (int y = 0; y < s.Height(); ++y) px.insert(px.end(), s.Row(y), s.Row(y) + s.Width());
    seen.push_back(std::move(px));
  }
  void SeeAll() {
    for (const Surface* s : {page.get(), backdrop.get(), opaque.get(), sprite.get()})
      if (s) See(*s);
  }
};

struct WaitCase {
  const char* what;
  std::function<void(Scene&)> run;
  bool coveredUnmade;  // the waiting draw was hidden before anything used it
};

const Rect kAll{0, 0, kW, kH};
const Rect kPart{5, 4, 30, 21};

void FillLater(Scene& s) { s.page->FillWhenUsed(0x0841); }
void CopyLater(Scene& s) { s.page->CopyWhenUsed(*s.backdrop); }

std::vector<WaitCase> Cases() {
  return {
      {"a fill read at once", [](Scene& s) { FillLater(s); s.See(*s.page); }, false},
      {"a fill read through all the pixels",
       [](Scene& s) {
         FillLater(s);
         const Surface& page = *s.page;
         s.seen.push_back(std::vector<uint16_t>(page.Pixels(), page.Pixels() + kW * kH));
       },
       false},
      {"a fill, one pixel written", [](Scene& s) { FillLater(s); s.page->Row(7)[9] = 0x1234; }, false},
      {"a fill, one pixel written through all the pixels", [](Scene& s) { FillLater(s); s.page->Pixels()[70] = 5; },
       false},
      {"a fill, a part filled", [](Scene& s) { FillLater(s); s.page->Fill(0x7777, &kPart); }, false},
      {"a fill, the whole filled", [](Scene& s) { FillLater(s); s.page->Fill(0x7777, nullptr); }, true},
      {"a fill, filled again later", [](Scene& s) { FillLater(s); s.page->FillWhenUsed(0x3333); }, false},
      {"a fill, locked and written",
       [](Scene& s) {
         FillLater(s);
         s.page->Lock(nullptr)[33] = 9;
         s.page->Unlock();
       },
       false},
      {"a fill, an opaque picture over the whole", [](Scene& s) { FillLater(s); s.page->Blit(nullptr, *s.opaque, nullptr, 0); },
       true},
      {"a fill, a keyed picture without the key over the whole",
       [](Scene& s) {
         FillLater(s);
         s.page->Blit(nullptr, *s.opaque, nullptr, plat::kBlitKeySource);
       },
       false},  // a keyed blit this small never looks at the key scan
      {"a fill, a keyed picture with the key over the whole",
       [](Scene& s) { FillLater(s); s.page->Blit(nullptr, *s.sprite, nullptr, plat::kBlitKeySource); }, false},
      {"a fill, a picture over a part", [](Scene& s) { FillLater(s); s.page->Blit(&kPart, *s.opaque, &kPart, 0); },
       false},
      {"a fill, a picture stretched over the whole",
       [](Scene& s) {
         FillLater(s);
         s.page->Blit(nullptr, *s.opaque, &kPart, plat::kBlitMirrorUpDown);
       },
       true},
      {"a fill, a picture over the whole within a part",
       [](Scene& s) { FillLater(s); s.page->BlitWithin(kPart, nullptr, *s.opaque, nullptr, 0); }, false},
      {"a fill, a picture over the whole through a clip list",
       [](Scene& s) {
         FillLater(s);
         s.page->SetClipList({kPart, Rect{20, 0, 48, 10}});
         s.page->Blit(nullptr, *s.opaque, nullptr, 0);
       },
       false},
      {"a fill, a picture over the whole through a clip list that holds it",
       [](Scene& s) {
         FillLater(s);
         s.page->SetClipList({Rect{-5, -5, 60, 40}, kPart});
         s.page->Blit(nullptr, *s.opaque, nullptr, 0);
       },
       true},
      {"a fill, the page moved over by one pixel",
       [](Scene& s) {
         FillLater(s);
         const Rect dr{1, 0, kW, kH}, sr{0, 0, kW - 1, kH};
         s.page->Blit(&dr, *s.page, &sr, 0);
       },
       false},
      {"a fill, a blit that lands off the page", [](Scene& s) { FillLater(s); s.page->BlitAt(100, 100, *s.opaque, nullptr, 0); },
       false},
      {"a fill, the page blitted onto another",
       [](Scene& s) { FillLater(s); s.backdrop->Blit(&kPart, *s.page, &kPart, 0); }, false},
      {"a fill, the page copied", [](Scene& s) { FillLater(s); const Surface copy(*s.page); s.See(copy); }, false},
      {"a fill, the page moved", [](Scene& s) { FillLater(s); Surface moved(std::move(*s.page)); s.See(moved); s.page.reset(); },
       false},
      {"a fill, the page assigned to another",
       [](Scene& s) { FillLater(s); *s.backdrop = *s.page; }, false},
      {"a fill, the page moved into another",
       [](Scene& s) { FillLater(s); *s.backdrop = std::move(*s.page); s.page.reset(); }, false},
      {"a fill, another assigned to the page", [](Scene& s) { FillLater(s); *s.page = *s.opaque; }, false},
      {"a fill on a locked page",
       [](Scene& s) {
         uint16_t* p = s.page->Lock(nullptr);
         FillLater(s);
         p[3] = 0x4321;
         s.page->Unlock();
       },
       false},
      {"a copy read at once", [](Scene& s) { CopyLater(s); s.See(*s.page); }, false},
      {"a copy, one pixel written", [](Scene& s) { CopyLater(s); s.page->Row(29)[47] = 0x1234; }, false},
      {"a copy, an opaque picture over the whole", [](Scene& s) { CopyLater(s); s.page->Blit(nullptr, *s.opaque, nullptr, 0); },
       true},
      {"a copy, a sprite over the whole",
       [](Scene& s) { CopyLater(s); s.page->Blit(nullptr, *s.sprite, nullptr, plat::kBlitKeySource); }, false},
      {"a copy, its source blitted over the whole", [](Scene& s) { CopyLater(s); s.page->Blit(nullptr, *s.backdrop, nullptr, 0); },
       true},
      {"a copy, filled later", [](Scene& s) { CopyLater(s); FillLater(s); }, false},
      {"a copy, copied from another later", [](Scene& s) { CopyLater(s); s.page->CopyWhenUsed(*s.opaque); }, false},
      {"a copy, the source written", [](Scene& s) { CopyLater(s); s.backdrop->Row(3)[3] = 0x0F0F; }, false},
      {"a copy, the source written through all the pixels",
       [](Scene& s) { CopyLater(s); s.backdrop->Pixels()[0] = 0x0F0F; }, false},
      {"a copy, the source filled", [](Scene& s) { CopyLater(s); s.backdrop->Fill(0x2222, nullptr); }, false},
      {"a copy, the source filled later", [](Scene& s) { CopyLater(s); s.backdrop->FillWhenUsed(0x2222); }, false},
      {"a copy, a picture blitted onto the source",
       [](Scene& s) { CopyLater(s); s.backdrop->Blit(&kPart, *s.sprite, &kPart, plat::kBlitKeySource); }, false},
      {"a copy, the source locked and written",
       [](Scene& s) {
         CopyLater(s);
         s.backdrop->Lock(nullptr)[0] = 1;
         s.backdrop->Unlock();
       },
       false},
      {"a copy, the source read", [](Scene& s) { CopyLater(s); s.See(*s.backdrop); }, false},
      {"a copy, the source destroyed", [](Scene& s) { CopyLater(s); s.backdrop.reset(); }, false},
      {"a copy, the source moved away",
       [](Scene& s) {
         CopyLater(s);
         Surface moved(std::move(*s.backdrop));
         moved.Row(0)[0] = 7;
         s.See(moved);
         s.backdrop.reset();
       },
       false},
      {"a copy, another assigned to the source", [](Scene& s) { CopyLater(s); *s.backdrop = *s.sprite; }, false},
      {"a copy, the page destroyed, then the source written",
       [](Scene& s) {
         CopyLater(s);
         s.page.reset();
         s.backdrop->Row(1)[1] = 3;
       },
       false},
      {"a copy, the source copied later to another",
       [](Scene& s) {
         CopyLater(s);
         s.opaque->CopyWhenUsed(*s.backdrop);  // the source has a copier already: made at once
         s.backdrop->Fill(0x1111, &kPart);
       },
       false},
      {"a copy, the page copied later to another",
       [](Scene& s) {
         CopyLater(s);
         s.opaque->CopyWhenUsed(*s.page);  // the page waits itself: made at once
         s.backdrop->Fill(0x1111, &kPart);
       },
       false},
      {"a copy, the page blitted onto its source",
       [](Scene& s) { CopyLater(s); s.backdrop->Blit(&kPart, *s.page, &kAll, 0); }, false},
      {"a copy, the source blitted onto itself",
       [](Scene& s) {
         CopyLater(s);
         const Rect dr{1, 1, kW, kH}, sr{0, 0, kW - 1, kH - 1};
         s.backdrop->Blit(&dr, *s.backdrop, &sr, 0);
       },
       false},
      {"a copy onto a locked page",
       [](Scene& s) {
         uint16_t* p = s.page->Lock(nullptr);
         CopyLater(s);
         p[3] = 0x4321;
         s.page->Unlock();
       },
       false},
      {"a copy from a locked source",
       [](Scene& s) {
         uint16_t* p = s.backdrop->Lock(nullptr);
         CopyLater(s);
         p[3] = 0x4321;
         s.backdrop->Unlock();
       },
       false},
      {"a copy of a source of another size",
       [](Scene& s) {
         const Surface small = Patterned(9, 20, 11);
         s.page->CopyWhenUsed(small);
       },
       false},
      {"a copy onto a page with a clip list",
       [](Scene& s) {
         s.page->SetClipList({kPart});
         CopyLater(s);
       },
       false},
      {"a copy of the page onto itself", [](Scene& s) { s.page->CopyWhenUsed(*s.page); }, false},
  };
}

// The draws wait again, as the program runs, after every test.
class WaitingDraw : public ::testing::Test {
 protected:
  void TearDown() override { plat::LetDrawsWait(true); }
};

TEST_F(WaitingDraw, EveryUseSeesThePixelsOfTheDrawMadeAtOnce) {
  for (plat::PixelLoops form : testsupport::PixelLoopForms()) {
    testsupport::UsingPixelLoops loops(form);
    for (const WaitCase& c : Cases()) {
      Scene now, later;
      plat::LetDrawsWait(false);
      c.run(now);
      now.SeeAll();
      plat::LetDrawsWait(true);
      const uint64_t made = plat::WaitingDrawsMade();
      c.run(later);
      if (c.coveredUnmade) {
        EXPECT_EQ(plat::WaitingDrawsMade(), made) << c.what;
        EXPECT_FALSE(later.page->DrawWaits()) << c.what;
      }
      later.SeeAll();
      ASSERT_EQ(now.seen.size(), later.seen.size()) << c.what;
      for (size_t i = 0; i < now.seen.size(); ++i) {
        int differ = 0;
        for (size_t p = 0; p < now.seen[i].size(); ++p) differ += now.seen[i][p] != later.seen[i][p];
        EXPECT_EQ(differ, 0) << c.what << ", the surface seen " << i << ", " << testsupport::PixelLoopName(form);
      }
    }
  }
}

// The draw that an opaque picture hides is never made: the page holds the
// picture alone, and the fill's colour is nowhere.
TEST_F(WaitingDraw, APictureOverTheWholePageHidesTheFillAndTheCopy) {
  const Surface picture = Patterned(5);
  for (const bool copy : {false, true}) {
    Surface page = Patterned(6), backdrop(kW, kH);
    backdrop.Fill(0x0841, nullptr);
    if (copy) page.CopyWhenUsed(backdrop);
    else page.FillWhenUsed(0x0841);
    EXPECT_TRUE(page.DrawWaits());
    const uint64_t made = plat::WaitingDrawsMade();
    ASSERT_TRUE(page.Blit(nullptr, picture, nullptr, 0));
    EXPECT_FALSE(page.DrawWaits());
    EXPECT_EQ(plat::WaitingDrawsMade(), made);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differ += page.Row(y)[x] != picture.Row(y)[x];
    EXPECT_EQ(differ, 0) << (copy ? "the copy" : "the fill");
    // The backdrop, written now, no longer matters to the page.
    backdrop.Fill(0x1111, nullptr);
    EXPECT_EQ(page.Row(0)[0], picture.Row(0)[0]);
  }
}

// A large keyed picture without the key, at its second use with the same
// pixels, is an opaque copy: it hides the waiting draw too.
TEST_F(WaitingDraw, ALargeKeyedPictureWithoutTheKeyHidesTheDrawFromItsSecondUse) {
  Surface picture(200, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) picture.Row(y)[x] = static_cast<uint16_t>(0x0800 + x + y);
  picture.SetColorKey(kKey);
  Surface page(200, 150);
  // The first use runs the fill under the keyed copy; the later ones, with
  // the rows scanned, hide it.
  for (int use = 0; use < 3; ++use) {
    page.FillWhenUsed(0);
    const uint64_t made = plat::WaitingDrawsMade();
    ASSERT_TRUE(page.Blit(nullptr, picture, nullptr, plat::kBlitKeySource));
    EXPECT_FALSE(page.DrawWaits()) << "use " << use;
    EXPECT_EQ(plat::WaitingDrawsMade() - made, use == 0 ? 1u : 0u) << "use " << use;
  }
  // With a key pixel the picture no longer hides it: the fill shows there.
  picture.Row(10)[10] = kKey;
  page.FillWhenUsed(0);
  ASSERT_TRUE(page.Blit(nullptr, picture, nullptr, plat::kBlitKeySource));
  EXPECT_EQ(page.Row(10)[10], 0);
  EXPECT_EQ(page.Row(10)[11], picture.Row(10)[11]);
}

TEST_F(WaitingDraw, OffTheDrawsAreMadeAtOnce) {
  EXPECT_TRUE(plat::LetDrawsWait(false));
  Surface page = Patterned(1), backdrop = Patterned(2);
  page.FillWhenUsed(0);
  EXPECT_FALSE(page.DrawWaits());
  page.CopyWhenUsed(backdrop);
  EXPECT_FALSE(page.DrawWaits());
  EXPECT_FALSE(plat::LetDrawsWait(true));
  page.FillWhenUsed(0);
  EXPECT_TRUE(page.DrawWaits());
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
