// A surface's serial and generation: what a kept picture made from a surface
// relies on. Every way of changing the pixels moves the generation on, reading
// them does not, and no two surfaces (a copy included) share a serial.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/PixelLoops.h"
#include "platform/Surface.h"

namespace {
namespace PEXMORA_UNITY_ID {

using plat::Rect;
using plat::Surface;

TEST(SurfaceStamp, EveryWayOfWritingMovesTheGenerationOn) {
  Surface other(8, 8);
  other.Fill(0x1234, nullptr);
  const Rect part{1, 1, 5, 5}, grown{0, 0, 8, 8}, off{20, 20, 30, 30};
  struct Case {
    const char* what;
    std::function<void(Surface&)> write;
  } cases[] = {
      {"writable pixels", [](Surface& s) { s.Pixels()[3] = 7; }},
      {"a writable row", [](Surface& s) { s.Row(2)[1] = 7; }},
      {"a lock", [](Surface& s) { s.Lock(nullptr)[5] = 7; }},
      {"an unlock", [](Surface& s) { s.Unlock(); }},
      {"a fill", [](Surface& s) { s.Fill(9, nullptr); }},
      {"a fill of a part", [&](Surface& s) { s.Fill(9, &part); }},
      {"a blit onto it", [&](Surface& s) { s.Blit(&part, other, &part, 0); }},
      {"a stretched blit onto it", [&](Surface& s) { s.Blit(&grown, other, &part, 0); }},
      {"a blit within a clip", [&](Surface& s) { s.BlitWithin(part, &part, other, &part, 0); }},
      {"a blit at a place", [&](Surface& s) { s.BlitAt(2, 2, other, &part, plat::kBlitKeySource); }},
      // A blit that lands off the surface changes nothing, yet counts.
      {"a blit off the surface", [&](Surface& s) { s.BlitAt(40, 40, other, nullptr, 0); }},
      {"a blit onto itself", [&](Surface& s) { s.Blit(&off, s, &part, 0); }},
      // The draws that wait until the pixels are used count when asked for.
      {"a fill when used", [](Surface& s) { s.FillWhenUsed(9); }},
      {"a copy when used", [&](Surface& s) { s.CopyWhenUsed(other); }},
  };
  for (const Case& c : cases) {
    Surface s(8, 8);
    s.Lock(nullptr);  // the unlock case has a lock to end
    const uint64_t serial = s.Serial(), before = s.Generation();
    c.write(s);
    EXPECT_NE(s.Generation(), before) << c.what;
    EXPECT_EQ(s.Serial(), serial) << c.what;
  }
}

TEST(SurfaceStamp, ReadingLeavesTheGenerationAlone) {
  Surface s(8, 8), target(8, 8);
  s.Fill(0x0F0F, nullptr);
  const Surface& seen = s;
  const uint64_t before = s.Generation();
  uint32_t sum = 0;
  for (int y = 0; y < 8; ++y) sum += seen.Row(y)[y];
  sum += seen.Pixels()[0];
  const Rect all{0, 0, 8, 8}, grown{0, 0, 16, 16};
  target.Blit(&all, s, &all, plat::kBlitKeySource);  // s is only read
  Surface big(16, 16);
  big.Blit(&grown, s, &all, 0);
  s.SetColorKey(0x0F0F);  // the key is no pixel
  EXPECT_EQ(s.Generation(), before);
  EXPECT_EQ(sum, 9u * 0x0F0F);
}

TEST(SurfaceStamp, EverySurfaceAndEveryCopyHasASerialOfItsOwn) {
  std::set<uint64_t> serials;
  std::vector<Surface> made;
  for (int i = 0; i < 20; ++i) made.emplace_back(4 + i, 3);
  for (const Surface& s : made) serials.insert(s.Serial());
  Surface a(5, 5);
  a.Fill(0x5555, nullptr);
  Surface copied(a);
  Surface assigned(2, 2);
  assigned = a;
  for (const Surface* s : {&a, &copied, &assigned}) serials.insert(s->Serial());
  Surface moved(std::move(copied));
  Surface moveAssigned(1, 1);
  moveAssigned = std::move(assigned);
  for (const Surface* s : {&moved, &moveAssigned}) serials.insert(s->Serial());
  EXPECT_EQ(serials.size(), 25u);
  EXPECT_EQ(moved.Row(4)[4], 0x5555);
  EXPECT_EQ(moveAssigned.Row(0)[0], 0x5555);
  // A surface made where one was freed is another surface.
  const uint64_t gone = [] {
    auto* s = new Surface(6, 6);
    const uint64_t serial = s->Serial();
    delete s;
    return serial;
  }();
  auto* again = new Surface(6, 6);
  EXPECT_NE(again->Serial(), gone);
  delete again;
}

TEST(PixelLoops, AFormAboveTheProcessorsIsNeverUsed) {
  const plat::PixelLoops widest = plat::WidestPixelLoops();
  EXPECT_EQ(plat::CurrentPixelLoops(), widest);
  EXPECT_EQ(plat::UsePixelLoops(plat::PixelLoops::kPlain), plat::PixelLoops::kPlain);
  EXPECT_EQ(plat::CurrentPixelLoops(), plat::PixelLoops::kPlain);
  EXPECT_EQ(plat::UsePixelLoops(plat::PixelLoops::kAvx512), widest);
  EXPECT_EQ(plat::CurrentPixelLoops(), widest);
  EXPECT_EQ(plat::UsePixelLoops(static_cast<plat::PixelLoops>(-3)), plat::PixelLoops::kPlain);
  plat::UsePixelLoops(widest);
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
