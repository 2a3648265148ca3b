/*
 * Fixes the byte image in which a Cardforge table is stored and declares the two functions that
 * name its files. The structs go to and from the file as raw memory, so the order and size of
 * their fields are the format itself. SaveCardforgeTable zeroes an image and fills it field by
 * field; LoadCardforgeTable takes only a file of exactly this size, checks its contents and copies
 * them back. The assertions stop the build when a change moves a field, which would make existing
 * saves unreadable or misread.
 */
#pragma once
// The saved Cardforge table (".sav"): runtime stacks 0..99 and the shoe,
// little-endian, no header. The reserved ranges are written as zeros and
// never read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

// The number in a reserved field's name is its byte offset in this struct. A new field can take
// over reserved bytes only if the ranges around it still add up; old saves hold zeros there.
struct CardforgeSavedStack {
  float x;
  float y;
  int32_t drawX;
  int32_t drawY;
  // Runs parallel to cardIds: entry i of both describes the same card, and only the first count
  // entries are in play.
  int32_t dealIndex[416];
  int32_t cardIds[416];
  int32_t count;
  uint8_t reserved3348[40];
  // Saving leaves these bytes at zero and loading does not copy them back, just like the reserved
  // ranges.
  uint8_t depthSprite[1'916];
  int32_t stacked;
  uint8_t reserved5308[1'988];
  int32_t homeX;
  int32_t homeY;
  int32_t source;
  int32_t fanDx;
  int32_t fanDy;
  int32_t originX;
  int32_t originY;
  int32_t width;
  int32_t height;
  int32_t hitX;
  int32_t hitY;
  int32_t homingStepX;
  int32_t homingStepY;
  float vx;
  float vy;
  float drift;
  int32_t reserved7360;
  int32_t attributes[50];
  int32_t extraAttributes[50];
  int32_t type;
  int32_t reserved7768;
  int32_t reserved7772;
  int32_t faceUpOnDeal;
  int32_t collision;
  uint8_t reserved7784[2'000];
};

constexpr int kSavedStacks = 100;

// The size adds up as 100 * 9,784 = 978,400 bytes of stacks and two shoe arrays of 1,664 bytes
// each, 981,728 in all.
struct CardforgeSave {
  CardforgeSavedStack stacks[kSavedStacks];
  int32_t shoeFaceUp[416];
  int32_t shoeCards[416];
};

// The image is written without swapping bytes, so a big-endian build would produce files that
// other builds misread.
static_assert(std::endian::native == std::endian::little, "the .sav image is little-endian");
static_assert(sizeof(float) == 4);
static_assert(sizeof(CardforgeSavedStack) == 9'784);
// Each offset follows from the fields before it: dealIndex starts at 16 and takes 416 * 4 = 1,664
// bytes, which puts cardIds at 1,680.
static_assert(offsetof(CardforgeSavedStack, x) == 0);
static_assert(offsetof(CardforgeSavedStack, y) == 4);
static_assert(offsetof(CardforgeSavedStack, drawX) == 8);
static_assert(offsetof(CardforgeSavedStack, drawY) == 12);
static_assert(offsetof(CardforgeSavedStack, dealIndex) == 16);
static_assert(offsetof(CardforgeSavedStack, cardIds) == 1'680);
static_assert(offsetof(CardforgeSavedStack, count) == 3'344);
static_assert(offsetof(CardforgeSavedStack, reserved3348) == 3'348);
static_assert(offsetof(CardforgeSavedStack, depthSprite) == 3'388);
static_assert(offsetof(CardforgeSavedStack, stacked) == 5'304);
static_assert(offsetof(CardforgeSavedStack, reserved5308) == 5'308);
static_assert(offsetof(CardforgeSavedStack, homeX) == 7'296);
static_assert(offsetof(CardforgeSavedStack, homeY) == 7'300);
static_assert(offsetof(CardforgeSavedStack, source) == 7'304);
static_assert(offsetof(CardforgeSavedStack, fanDx) == 7'308);
static_assert(offsetof(CardforgeSavedStack, fanDy) == 7'312);
static_assert(offsetof(CardforgeSavedStack, originX) == 7'316);
static_assert(offsetof(CardforgeSavedStack, originY) == 7'320);
static_assert(offsetof(CardforgeSavedStack, width) == 7'324);
static_assert(offsetof(CardforgeSavedStack, height) == 7'328);
static_assert(offsetof(CardforgeSavedStack, hitX) == 7'332);
static_assert(offsetof(CardforgeSavedStack, hitY) == 7'336);
static_assert(offsetof(CardforgeSavedStack, homingStepX) == 7'340);
static_assert(offsetof(CardforgeSavedStack, homingStepY) == 7'344);
static_assert(offsetof(CardforgeSavedStack, vx) == 7'348);
static_assert(offsetof(CardforgeSavedStack, vy) == 7'352);
static_assert(offsetof(CardforgeSavedStack, drift) == 7'356);
static_assert(offsetof(CardforgeSavedStack, reserved7360) == 7'360);
static_assert(offsetof(CardforgeSavedStack, attributes) == 7'364);
static_assert(offsetof(CardforgeSavedStack, extraAttributes) == 7'564);
static_assert(offsetof(CardforgeSavedStack, type) == 7'764);
static_assert(offsetof(CardforgeSavedStack, reserved7768) == 7'768);
static_assert(offsetof(CardforgeSavedStack, reserved7772) == 7'772);
static_assert(offsetof(CardforgeSavedStack, faceUpOnDeal) == 7'776);
static_assert(offsetof(CardforgeSavedStack, collision) == 7'780);
static_assert(offsetof(CardforgeSavedStack, reserved7784) == 7'784);
static_assert(sizeof(CardforgeSave) == 981'728);
static_assert(offsetof(CardforgeSave, shoeFaceUp) == 978'400);
static_assert(offsetof(CardforgeSave, shoeCards) == 980'064);

// The quick slot's file ("Cardforge/save1.sav" .. "save3.sav").
std::string CardforgeSlotPath(int slot);
// The named save of a game title: "Cardforge/<title>.sav", the title made a
// file name by the one rule of typed names (plat::CleanFileName); empty when
// nothing of the title is left for a file name.
std::string CardforgeNamedSavePath(const char* title);
