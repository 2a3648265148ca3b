// Saving and restoring the Cardforge table: stacks 0..99 and the shoe, field
// by field, with zeros in the reserved ranges.
#include "tablegames/cardforge/CardforgeSave.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/Dialog.h"
#include "platform/FileNames.h"
#include "platform/Files.h"
#include "tablegames/CardTable.h"

// Gives a relative path: slot 2 becomes "Cardforge/save2.sav". Saving and loading pass it through
// plat::ResolvePath themselves.
std::string CardforgeSlotPath(int slot) { return "Cardforge/save" + std::to_string(slot) + ".sav"; }

// A null title counts as an empty one. A caller must test for the empty result, since it means
// there is no file name to save to or load from.
std::string CardforgeNamedSavePath(const char* title) {
  // strnlen stops at the size of the title field, so a title that fills the field without a
  // terminator is not read past its end.
  const std::string name =
      plat::CleanFileName(title ? std::string_view(title, strnlen(title, sizeof CardGameDefinition::title)) : "");
  return name.empty() ? std::string() : "Cardforge/" + name + ".sav";
}

bool CardTable::SaveCardforgeTable(const char* path) {
  // The image takes 981,728 bytes, so it is kept on the heap instead of the call stack.
  auto save = std::make_unique<CardforgeSave>();
  // Zeroing the whole image first is what writes the reserved ranges and depthSprite as zeros,
  // since the loop below does not touch them.
  std::memset(save.get(), 0, sizeof *save);
  for (int i = 0; i < kSavedStacks; ++i) {
    const CardforgeStack& s = stacks[i];
    CardforgeSavedStack& o = save->stacks[i];
    o.x = s.x;
    o.y = s.y;
    o.drawX = s.drawX;
    o.drawY = s.drawY;
    std::memcpy(o.dealIndex, s.dealIndex, sizeof o.dealIndex);
    std::memcpy(o.cardIds, s.cardIds, sizeof o.cardIds);
    o.count = s.count;
    o.stacked = s.stacked;
    o.homeX = s.homeX;
    o.homeY = s.homeY;
    o.source = s.source;
    o.fanDx = s.fanDx;
    o.fanDy = s.fanDy;
    o.originX = s.originX;
    o.originY = s.originY;
    o.width = s.width;
    o.height = s.height;
    o.hitX = s.hitX;
    o.hitY = s.hitY;
    o.homingStepX = s.homingStepX;
    o.homingStepY = s.homingStepY;
    o.vx = s.vx;
    o.vy = s.vy;
    o.drift = s.drift;
    std::memcpy(o.attributes, s.attributes, sizeof o.attributes);
    std::memcpy(o.extraAttributes, s.extraAttributes, sizeof o.extraAttributes);
    o.type = s.type;
    o.faceUpOnDeal = s.faceUpOnDeal;
    o.collision = s.collision;
  }
  std::memcpy(save->shoeFaceUp, shoeFaceUp, sizeof save->shoeFaceUp);
  std::memcpy(save->shoeCards, shoeCards, sizeof save->shoeCards);
  const std::string resolved = plat::ResolvePath(path ? path : "");
  if (plat::WriteFileAtomic(resolved, save.get(), sizeof *save)) return true;
  // The error text is fetched right after the failed write, before another file call. The message
  // names the path as the caller gave it, not the resolved one.
  plat::ShowError(std::string("The game could not be saved to ") + (path ? path : "") + ": " + plat::LastFileError());
  return false;
}

namespace {

bool Finite(float v) { return std::isfinite(v); }

// A saved stack that play can use safely: counts, card ids and shoe slots in
// range, positions and speeds finite.
bool SavedStackUsable(const CardforgeSavedStack& s) {
  // The count comes first because it bounds the loop over the two fixed arrays. An empty stack
  // passes with no card looked at.
  if (s.count < 0 || s.count > kStackCards) return false;
  for (int i = 0; i < s.count; ++i) {
    if (s.cardIds[i] < 0 || s.cardIds[i] > 51) return false;
    // A deal index is a slot in the face-up flags, in the same range that FaceUp and SetFace
    // accept.
    if (s.dealIndex[i] < 0 || s.dealIndex[i] >= kStackCards) return false;
  }
  // Fan steps and positions far beyond any table would only overflow the
  // layout's sums.
  if (std::abs(s.fanDx) > kMaxFanStep || std::abs(s.fanDy) > kMaxFanStep) return false;
  // NaN, infinity and magnitudes of 1,000,000 or more fail here. CardBox and HitTest cast x and y
  // to int, which is undefined for values an int cannot hold.
  const auto near = [](float v) { return Finite(v) && std::fabs(v) < 1.0e6f; };
  for (int32_t v : {s.drawX, s.drawY, s.homeX, s.homeY, s.originX, s.originY, s.width, s.height, s.hitX, s.hitY}) {
    if (v < -1'000'000 || v > 1'000'000) return false;
  }
  // Drift is no position: SlideToward only compares it with 60 and adds to it, so being finite is
  // enough.
  return near(s.x) && near(s.y) && near(s.vx) && near(s.vy) && Finite(s.drift);
}

}  // namespace

bool CardTable::LoadCardforgeTable(const char* path) {
  // The limit is one byte above a valid save, so a longer file cannot pass for one of the right
  // length.
  const auto data = plat::ReadFileBytes(plat::ResolvePath(path ? path : ""), sizeof(CardforgeSave) + 1);
  // A missing save leaves the game as it is.
  if (!data) return false;
  const auto refuse = [path](const char* why) {
    plat::ShowError(std::string("The saved game ") + (path ? path : "") + " " + why);
    return false;
  };
  if (data->size() != sizeof(CardforgeSave)) return refuse("has the wrong length and was not loaded.");
  // Copying the bytes into a real CardforgeSave gives the fields their alignment, which a cast of
  // the byte buffer would not promise.
  auto save = std::make_unique<CardforgeSave>();
  std::memcpy(save.get(), data->data(), sizeof *save);
  // These checks and the shoe's run before the first write to the table, so a refused save leaves
  // the game in play as it was. Keep new checks above the copy loop.
  for (const CardforgeSavedStack& s : save->stacks) {
    if (!SavedStackUsable(s)) return refuse("is damaged and was not loaded.");
  }
  for (int32_t id : save->shoeCards) {
    if (id < 0 || id > 51) return refuse("is damaged and was not loaded.");
  }
  // Cards held or in flight are not in the file: they go, or they would lie
  // on the table twice.
  Moving().count = 0;
  // The fields are assigned one by one because the runtime stack holds more than the file does:
  // its faceUpFlags pointer, for one, must keep its value.
  for (int i = 0; i < kSavedStacks; ++i) {
    const CardforgeSavedStack& o = save->stacks[i];
    CardforgeStack& s = stacks[i];
    s.x = o.x;
    s.y = o.y;
    s.drawX = o.drawX;
    s.drawY = o.drawY;
    std::memcpy(s.dealIndex, o.dealIndex, sizeof o.dealIndex);
    std::memcpy(s.cardIds, o.cardIds, sizeof o.cardIds);
    s.count = o.count;
    s.stacked = o.stacked;
    s.homeX = o.homeX;
    s.homeY = o.homeY;
    s.source = o.source;
    s.fanDx = o.fanDx;
    s.fanDy = o.fanDy;
    s.originX = o.originX;
    s.originY = o.originY;
    s.width = o.width;
    s.height = o.height;
    s.hitX = o.hitX;
    s.hitY = o.hitY;
    s.homingStepX = o.homingStepX;
    s.homingStepY = o.homingStepY;
    s.vx = o.vx;
    s.vy = o.vy;
    s.drift = o.drift;
    std::memcpy(s.attributes, o.attributes, sizeof o.attributes);
    std::memcpy(s.extraAttributes, o.extraAttributes, sizeof o.extraAttributes);
    s.type = o.type;
    s.faceUpOnDeal = o.faceUpOnDeal;
    s.collision = o.collision;
  }
  // Brings the flags down to 0 or 1, so a stored 7 becomes 1.
  for (int i = 0; i < kShoePositions; ++i) shoeFaceUp[i] = save->shoeFaceUp[i] ? 1 : 0;
  std::memcpy(shoeCards, save->shoeCards, sizeof shoeCards);
  return true;
}
