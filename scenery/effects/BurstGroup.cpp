// A level picture's burst group: its start from the picture's frames, the
// phase and pulse clocks, and the level bursts they drive.
#include "scenery/effects/BurstGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Bob.h"
#include "engine/FrameTiming.h"
#include "scenery/effects/EffectRandom.h"
#include "scenery/effects/ParticleSettings.h"

namespace {

// The photograph's row stride whatever the sprite's width: pixel (x, y) lies at y * 800 + x, and
// larger sprites are cut to 800.
constexpr int kPictureSide = 800;
uint16_t gGroupPicture[kPictureSide * kPictureSide];
BurstPoints gGroupPoints;

float Factor() { return gSpeedFactor > 0.0f && std::isfinite(gSpeedFactor) ? gSpeedFactor : 1.0f; }
int Rand() { return EffectRandom(); }
// A bound of 0 or less gives 0 instead of a division by zero, and still uses up one draw.
int RandBelow(int m) { return Rand() % std::max(m, 1); }

// The photograph of the sprite's current frame; the area it covers is
// cleared first, so a frame that cannot be photographed reads as empty.
void Photograph(const BOB* sprite) {
  const int w = std::clamp(sprite->width, 0, kPictureSide), h = std::clamp(sprite->height, 0, kPictureSide);
  // Only the sprite's own w x h corner is cleared. Pixels outside it may remain from an earlier,
  // larger picture, so readers must keep to the sprite's size.
  for (int y = 0; y < h; ++y) std::memset(gGroupPicture + static_cast<size_t>(y) * kPictureSide, 0, w * 2u);
  CaptureBobPixels800(sprite, gGroupPicture);
}

// Adds the photograph's non-zero pixels, row by row, to the list.
void AddPoints(const BOB* sprite) {
  const int w = std::clamp(sprite->width, 0, kPictureSide), h = std::clamp(sprite->height, 0, kPictureSide);
  BurstPoints& list = gGroupPoints;
  // A full list drops the remaining lower rows: a solid picture 200 wide fills the 8000 entries
  // with its first 40 rows.
  for (int y = 0; y < h && list.count < kGroupPointLimit; ++y) {
    const uint16_t* row = gGroupPicture + static_cast<size_t>(y) * kPictureSide;
    for (int x = 0; x < w && list.count < kGroupPointLimit; ++x) {
      if (row[x] == 0) continue;
      list.colours[list.count] = row[x];
      list.xs[list.count] = static_cast<uint16_t>(x);
      list.ys[list.count] = static_cast<uint16_t>(y);
      ++list.count;
    }
  }
}

void PhotographAndList(const BOB* sprite) {
  Photograph(sprite);
  // Emptied here and not in AddPoints, so that Start can append the same picture a second time.
  gGroupPoints.count = 0;
  AddPoints(sprite);
}

// The next frame of the sprite, photographed and listed; at the last frame
// back to frame 0 (when `wrap`) without a new photograph.
void Advance(BOB* sprite, bool wrap) {
  if (sprite->currFrame < sprite->numFrames - 1) {
    ++sprite->currFrame;
    PhotographAndList(sprite);
  } else if (wrap) {
    sprite->currFrame = 0;
  }
}

void FromPoints(PixelBurst& b, int burstKind, int mode, int cx, int cy) {
  const BurstPoints& p = gGroupPoints;
  b.StartFromPoints(p.colours, p.xs, p.ys, p.count, mode, cx, cy);
  b.burstKind = burstKind;
}

}  // namespace

// All groups share these buffers, so what they hold lasts only until another start photographs its
// own picture.
const uint16_t* BurstGroupPicture() { return gGroupPicture; }
const BurstPoints& BurstGroupPoints() { return gGroupPoints; }

int BurstGroup::Stage() const {
  // The quarter is cut to a whole number and stage 3 takes the remainder: a length of 1003 gives q
  // = 250 and stages from 0, 250, 500 and 750. Below a length of 4, q is 0 and the stage is 3 at
  // once.
  const float q = std::trunc(phaseLength * 0.25f);
  if (phaseTimer < q) return 0;
  if (phaseTimer < 2.0f * q) return 1;
  if (phaseTimer < 3.0f * q) return 2;
  return 3;
}

float BurstGroup::Share() const {
  // Written as a negated comparison so that a NaN length also gives 0.
  if (!(phaseLength > 0.0f) || !std::isfinite(phaseTimer)) return 0.0f;
  return std::clamp(phaseTimer / phaseLength, 0.0f, 1.0f);
}

int BurstGroup::Start(BOB* picture) {
  // What an earlier start of another kind left is let go.
  for (PixelBurst& b : burstsA) b.Reset();
  for (PixelBurst& b : burstsB) b.Reset();
  for (int i = 2; i <= 6; ++i) burstsA[i].enabled = 0;
  phase = 1;
  phaseTimer = 0.0f;
  pulseTimer = 0.0f;
  calm = 0;
  // Set before the null check, so Update and Draw also run for a group started without a picture,
  // on bursts that were just reset.
  started = 1;
  if (!picture) return 0;
  originX = picture->x;
  originY = picture->y;
  const int cx = picture->width / 2, cy = picture->height / 2;
  PhotographAndList(picture);
  if (kind == kBurstEruption || kind == kBurstFalling) {
    // A kind-2 picture only sheds: its eruption bursts stay idle.
    const bool erupts = kind == kBurstEruption;
    FromPoints(burstsA[0], 10, 0, 0, 0);
    Advance(picture, false);
    FromPoints(burstsA[1], 10, 0, 0, 0);
    const struct {
      int burstKind, mode;
    } rest[6] = {{12, 1}, {12, 1}, {12, 0}, {12, 0}, {13, 0}, {14, 0}};
    // With three frames, starting at frame 0, bursts 0, 1 and 2 take frames 0, 1 and 2. Burst 3
    // takes frame 2 again, because wrapping leaves the list alone, and bursts 4 to 7 take 1, 2, 2
    // and 1.
    for (int i = 2; i <= 7; ++i) {
      Advance(picture, true);
      // The sprite is stepped for both kinds, so burst 7 gets the same frame whether or not the
      // bursts before it start.
      if (i == 7 || erupts) FromPoints(burstsA[i], rest[i - 2].burstKind, rest[i - 2].mode, cx, cy);
    }
    phaseTimer = 0.0f;
    // The clock gains 0.5 an update at speed factor 1, so a length of 1000 is passed on update
    // 2001.
    phaseLength = static_cast<float>(Rand() % 2390);
    pulseTimer = 0.0f;
    pulseLength = static_cast<float>(Rand() % 190);
    return 0;
  }
  if (kind != kBurstAdvanced && kind != kBurstUpThenDown) return 0;
  // Every pixel twice over (within the list's bound).
  AddPoints(picture);
  // Only the followers start from the doubled list: i = 2 covers bursts 9 to 11, while lead 8 is
  // left to `cluster`.
  for (int i = 0; i < 8; ++i)
    for (int j = 1; j <= 3; ++j) FromPoints(burstsB[4 * i + j], burstsB[4 * i + j].burstKind, 0, 0, 0);
  const auto cluster = [&](int lead, int burstKind, int mode) {
    // Reads the photograph as it stands, so the wanted frame must be photographed before the call.
    burstsB[lead].StartFromPictureSample(picture, gGroupPicture, mode, cx, cy);
    burstsB[lead].burstKind = burstKind;
    for (int v = 1; v <= 3; ++v) CloneBurst(&burstsB[lead], &burstsB[lead + v], v);
    Advance(picture, true);
  };
  const int firstKind = kind == kBurstAdvanced ? 20 : 30;
  for (int i = 0; i < 2; ++i) {
    // Needed after a wrap, which sets frame 0 without photographing it. The clusters from lead 8
    // on use whatever photograph Advance left.
    Photograph(picture);
    cluster(4 * i, firstKind, 0);
  }
  if (kind == kBurstUpThenDown) return 0;
  cluster(8, 22, 1);
  for (int lead = 12; lead <= 28; lead += 4) cluster(lead, 22, 0);
  // Changed after the cloning, so only the leads 24 and 28 are given these kinds here.
  burstsB[24].burstKind = 23;
  burstsB[28].burstKind = 24;
  // Matches phase 1, in which leads 8 to 24 are off. Lead 28 is not switched by the phase.
  for (int lead = 8; lead <= 24; lead += 4) burstsB[lead].enabled = 0;
  phaseTimer = 0.0f;
  phaseLength = static_cast<float>(Rand() % 1190 + 420);
  return 0;
}

void BurstGroup::UpdateClusters() {
  const int count = kind == kBurstUpThenDown ? 8 : 32;
  // Followers need the origin too, and all are set before the first cluster runs.
  for (int i = 0; i < count; ++i) {
    burstsB[i].originX = originX;
    burstsB[i].originY = originY;
  }
  const auto run = [&](int lead, int limit, int strong) {
    burstsB[lead].UpdateCluster(&burstsB[lead + 1], &burstsB[lead + 2], &burstsB[lead + 3], limit, strong);
  };
  if (kind == kBurstUpThenDown) {
    run(0, 100, 1);
    run(4, 100, 1);
    return;
  }
  // Limits by stage, scaled by the share of the whole phase, so they jump at each quarter: with a
  // length of 1000, timer 499.5 gives 284 (of 570) and timer 500 gives 460 (of 920).
  static constexpr int kBuild[4] = {200, 570, 920, 1500};
  static constexpr int kBuildLast[4] = {60, 150, 220, 500};
  const int stage = Stage();
  const float share = Share();
  for (int lead : {0, 4}) {
    if (phase == 0) run(lead, 1500, 1);
    else run(lead, static_cast<int>(share * static_cast<float>(kBuild[stage])), 0);
  }
  for (int lead = 8; lead <= 24; lead += 4) run(lead, 1500, 0);
  if (phase == 0) run(28, 500, 1);
  else run(28, static_cast<int>(share * static_cast<float>(kBuildLast[stage])), 0);

  // The clock moves after the bursts have run, so a phase change first shows in the next update.
  phaseTimer += 0.5f / Factor();
  if (phaseTimer > phaseLength) {
    if (phase == 1) {
      phase = 0;
      for (int lead = 8; lead <= 24; lead += 4) burstsB[lead].enabled = 1;
      phaseLength = static_cast<float>(Rand() % 300 + 90);
    } else {
      phase = 1;
      for (int lead = 8; lead <= 24; lead += 4) burstsB[lead].enabled = 0;
      phaseLength = static_cast<float>(Rand() % 2200 + 300);
    }
    phaseTimer = 0.0f;
  }
}

void BurstGroup::UpdateEruption() {
  // The density as the bursts read it is never below 10, so its tenth
  // never divides by zero.
  const int d = ParticleDensityInUse();
  const int d10 = std::max(d / 10, 1);
  const int d40 = static_cast<int>(static_cast<float>(d) * 0.4f);
  const int fall = kind == kBurstFalling ? 1000 : 0;
  const int stage = Stage();
  int extra = 0;
  if (kind == kBurstEruption) {
    // Cleared on every update, so calm is 1 only in the single update where a pulse runs out
    // during phase 1.
    calm = 0;
    pulseTimer += 0.5f / Factor();
    if (pulseTimer > pulseLength) {
      if (phase == 0 && pulseState == 0) {
        pulseTimer = 0.0f;
        pulseState = 1;
        pulseLength = static_cast<float>(Rand() % 60 + 15);
        // At a density of 1000 this state gives an amount of 100 to 299, and the other one 400 to
        // 599. The two alternate for as long as phase 0 lasts.
        amount = RandBelow(2 * d10) + d10;
        pulseAmplitude = Rand() % 300 + 300;
      } else if (phase == 0) {
        pulseTimer = 0.0f;
        pulseState = 0;
        pulseLength = static_cast<float>(Rand() % 80 + 45);
        amount = RandBelow(2 * d10) + d40;
        pulseAmplitude = RandBelow(2 * d10) + 300;
      } else {
        pulseTimer = 0.0f;
        calm = 1;
        pulseState = 0;
        amount = 60;
        pulseLength = static_cast<float>(Rand() % 620 + 90);
      }
    }
    // Extra strength climbs from 0 to the amplitude over the pulse: timer 30 of 60 with amplitude
    // 400 adds 200. It falls back to 0 when a new pulse zeroes the timer.
    if (!calm && pulseLength > 0.0f)
      extra = static_cast<int>(std::clamp(pulseTimer / pulseLength, 0.0f, 1.0f) * static_cast<float>(pulseAmplitude));
  }
  static constexpr int kBuild[4] = {200, 570, 920, 1500};
  static constexpr int kBuildLast[4] = {60, 150, 220, 500};
  const float share = Share();
  const int n = static_cast<int>(share * static_cast<float>(kBuild[stage]));
  const int m = static_cast<int>(share * static_cast<float>(kBuildLast[stage]));
  const auto run = [&](int i, int arg1, int arg2, int arg3) {
    burstsA[i].originX = originX;
    burstsA[i].originY = originY;
    burstsA[i].UpdateLevelBurst(arg1, arg2, arg3);
  };
  if (phase == 0) {
    if (kind == kBurstFalling) {
      run(0, 2500, 1, 0);
      run(1, 2500, 1, 0);
    } else {
      run(0, 0, amount, 0);
      run(1, amount, amount, 0);
    }
    run(7, 500, 1, fall);
  } else {
    run(0, n, 0, fall);
    run(1, n, 0, fall);
    run(7, m, 0, fall);
  }
  if (kind == kBurstEruption) {
    const int strength = amount + extra;
    // Called in both phases; the phase change only switches the enabled flags of bursts 2 to 6.
    run(2, 1, calm, strength);
    run(3, 1, 0, strength);
    run(4, 0, calm, strength);
    run(5, 0, 0, strength);
    run(6, 0, 0, strength);
  }

  phaseTimer += 0.5f / Factor();
  if (phaseTimer > phaseLength) {
    if (phase == 1) {
      phase = 0;  // the eruption
      // With eruptAgain at 0 these bursts stay disabled through the eruption too.
      for (int i = 2; i <= 6; ++i) burstsA[i].enabled = eruptAgain;
      pulseAmplitude = 1000;
      pulseTimer = 0.0f;
      // The opening pulse is the strongest: at a density of 1000 the amount is 1000 to 1999. State
      // 0 makes the weaker 100 to 299 pulse follow it.
      amount = RandBelow(6 * d10 + d40) + 6 * d10 + d40;
      pulseLength = static_cast<float>(Rand() % 95 + 30);
      pulseState = 0;
      phaseLength = static_cast<float>(Rand() % 600 + 200);
    } else {
      phase = 1;
      for (int i = 2; i <= 6; ++i) burstsA[i].enabled = 0;
      phaseLength = static_cast<float>(Rand() % 2390 + 900);
    }
    phaseTimer = 0.0f;
  }
}

int BurstGroup::Update() {
  if (!started) return 0;
  if (kind == kBurstEruption || kind == kBurstFalling) UpdateEruption();
  else if (kind == kBurstAdvanced || kind == kBurstUpThenDown) UpdateClusters();
  return 0;
}

int BurstGroup::Draw(Surface* surface) {
  if (!started) return 0;
  switch (kind) {
    case kBurstEruption:
      for (int i = 0; i <= 7; ++i) burstsA[i].Draw(surface, kBurstSide);
      break;
    case kBurstFalling:
      // The same three bursts that Start fills and UpdateEruption runs for this kind.
      for (int i : {0, 1, 7}) burstsA[i].Draw(surface, kBurstSide);
      break;
    case kBurstAdvanced:
      for (int i = 0; i < 32; ++i) burstsB[i].Draw(surface, kBurstSide);
      break;
    case kBurstUpThenDown:
      for (int i = 0; i < 8; ++i) burstsB[i].Draw(surface, kBurstSide);
      break;
    default: break;
  }
  return 0;
}

int BurstGroup::Free() {
  for (PixelBurst& b : burstsA) b.Reset();
  for (PixelBurst& b : burstsB) b.Reset();
  // Update and Draw do nothing from here until the next Start; kind and origin keep their values.
  started = 0;
  return 1;
}
