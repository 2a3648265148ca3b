// The game objects made once at start-up: the four main shapes with their
// linked shapes and seats, the seats' name tags, and the side games' sprites.
#include <algorithm>
#include <cstdio>

#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/Panels.h"
#include "tumblix/Arena.h"
#include "tumblix/GameWorld.h"

BOB gSeatTags[8];

void ReleaseSideGameSprites(SideGameSprites* sp);

void ReleaseSeatTags() {
  for (BOB& tag : gSeatTags) {
    DestroyBob(&tag);
    tag.state = 0;
  }
}

namespace {

// Seat colours: the tints of seats 0..3, computer seats and inactive seats.
const float kSeatTints[6][3] = {{0.35f, 0.85f, 1.0f}, {1.0f, 0.6f, 0.2f}, {0.45f, 1.0f, 0.45f},
                                {1.0f, 0.45f, 0.85f}, {0.75f, 0.75f, 0.8f}, {0.4f, 0.4f, 0.45f}};

// "P1".."P4" and "C1".."C4": a slate badge with a rim in the seat's colour.
void MakeTag(BOB* tag, const char* text, const float tint[3]) {
  if (!CreateBob(tag, 0, 0, 30, 17, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16)) return;
  Surface* f = tag->frames[0];
  f->Fill(0, nullptr);
  const uint16_t rim = static_cast<uint16_t>((static_cast<int>(tint[0] * 31) << 11) |
                                             (static_cast<int>(tint[1] * 63) << 5) | static_cast<int>(tint[2] * 31));
  const Rect outer{1, 0, 29, 17}, outer2{0, 1, 30, 16}, inner{1, 1, 29, 16};
  f->Fill(rim, &outer);
  f->Fill(rim, &outer2);
  f->Fill(PackColor(4, 5, 8), &inner);
  DrawTextGdi(text, 6, 2, MakeColorRef(static_cast<uint8_t>(tint[0] * 255), static_cast<uint8_t>(tint[1] * 255),
                                       static_cast<uint8_t>(tint[2] * 255)),
              f, 13);
}

// A sprite of `frames` cells of a sheet, in video memory or else system memory.
bool SheetBob(BOB* bob, const BitmapFile& sheet, int w, int h, int frames, int firstRow = 0, int perRow = 64) {
  const uint32_t attr = BobAttrMultiAnim | BobAttrVisible;
  if (!CreateBob(bob, 0, 0, w, h, frames, attr, kVideoMemory, 0, 16) &&
      !CreateBob(bob, 0, 0, w, h, frames, attr, kSystemMemory, 0, 16))
    return false;
  for (int i = 0; i < frames; ++i) LoadBobFrame(bob, &sheet, i, i % perRow, firstRow + i / perRow, kBobCellMode);
  return true;
}

void LoadSideGameSprites(SideGameSprites* sp) {
  // A second start in one process makes them anew: the first ones go.
  ReleaseSideGameSprites(sp);
  BitmapFile sheet;
  if (LoadBitmapFile(&sheet, "s1.BMP")) {
    static const int kA4[1] = {0}, kA3[1] = {1};
    for (BOB& p : sp->paddles) {
      SheetBob(&p, sheet, 60, 20, 2);
      LoadBobAnimation(&p, 4, 1, kA4);
      LoadBobAnimation(&p, 3, 1, kA3);
      SetBobAnimation(&p, 4);
    }
  }
  if (LoadBitmapFile(&sheet, "s_flame.BMP")) {
    static const int kA4[8] = {0, 1, 2, 3, 4, 5, 6, 7}, kA3[8] = {8, 9, 10, 11, 12, 13, 14, 15};
    if (SheetBob(&sp->flame, sheet, 43, 28, 16, 0, 8)) {
      LoadBobAnimation(&sp->flame, 4, 8, kA4);
      LoadBobAnimation(&sp->flame, 3, 8, kA3);
      for (BOB& c : sp->flameClones) {
        CloneBob(&sp->flame, &c);
        SetBobAnimation(&c, 3);
      }
    }
    for (BOB& b : sp->bars) {
      if (CreateBob(&b, 0, 0, 62, 12, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16))
        b.frames[0]->Fill(0, nullptr);
    }
  }
  if (LoadBitmapFile(&sheet, "ZelArt/BreakOut/ball1.BMP")) {
    static const int kSpin[6] = {0, 1, 2, 3, 2, 1};
    for (BOB& b : sp->balls) {
      SheetBob(&b, sheet, 15, 15, 4);
      LoadBobAnimation(&b, 0, 6, kSpin);
    }
    if (CreateBob(&sp->bigBall, 0, 0, 20, 20, 1, BobAttrSingleFrame | BobAttrVisible, kSystemMemory, 0, 16) &&
        sp->balls[0].frames[0]) {
      sp->bigBall.frames[0]->Fill(0, nullptr);
      const Rect dst{0, 0, 20, 20}, src{0, 0, 15, 15};
      sp->bigBall.frames[0]->Blit(&dst, *sp->balls[0].frames[0], &src, plat::kBlitKeySource);
    }
  }
  if (LoadBitmapFile(&sheet, "ZelArt/BreakOut/ball2.BMP")) {
    static const int kA4[8] = {0, 1, 2, 3, 4, 5, 6, 7}, kA3[8] = {7, 6, 5, 4, 3, 2, 1, 0};
    for (BOB& b : sp->glowBalls) {
      SheetBob(&b, sheet, 15, 15, 8);
      LoadBobAnimation(&b, 4, 8, kA4);
      LoadBobAnimation(&b, 3, 8, kA3);
      SetBobAnimation(&b, 4);
    }
  }
  const char* cradles[3] = {"cradle.bmp", "g_cradle.bmp", "cr_cradle.bmp"};
  const int side = static_cast<int>(40 * gUiScale);
  if (side > 0 && CreateBob(&sp->cradle, 0, 0, side, side, 3, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16)) {
    for (int k = 0; k < 3; ++k) {
      sp->cradle.frames[k]->Fill(0, nullptr);
      if (LoadBitmapFile(&sheet, cradles[k]))
        ScaleBitmapCellIntoBob(&sp->cradle, &sheet, k, 1, 1, kBobAbsoluteMode, 40, 40);
    }
  }
}

}  // namespace

int GameWorld::LoadAssets() {
  std::fill(std::begin(columnOwner), std::end(columnOwner), 0);
  for (int i = 0; i < 4; ++i) {
    if (!players[i]) players[i] = new Player;
    Player* p = players[i];
    if (!p->linked) p->linked = new Player;
    p->spawnColumn = i * 6 + 1;
    p->spawnRow = -2;
    p->shapeIndex = i;
    p->arena = arena;
    p->freeMove = 0;
    p->plannerFlag = reinterpret_cast<int32_t*>(&playLeft);
    if (!seats[i]) seats[i] = new PlayerSeat;
  }
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) players[i]->partners[k] = players[k];
    PlayerSeat* seat = seats[i];
    players[i]->seat = seat;
    seat->index = static_cast<uint32_t>(i);
    seat->shapeIndex = i;
    seat->maxSpeed = 100.0f;
    seat->minSpeed = 0.0f;
    seat->ghostAmount = 4;
    seat->speedBehaviour = 0;
    seat->active = 0;
  }
  WireGhostShapes();
  seats[0]->active = 1;
  // Each seat's tint holds still until the scenery gives the emitters their
  // animated colours.
  for (int k = 0; k < 6; ++k) {
    Emitter& e = gArenaEmitters[k];
    if (e.active && e.speed > 0.0f) continue;  // already animated
    e = Emitter{};
    for (int i = 0; i < 3; ++i) e.startColour[i] = e.endColour[i] = e.colour[i] = kSeatTints[k][i];
    e.active = 1;
  }
  for (int k = 0; k < 4; ++k) {
    char text[4] = {'P', static_cast<char>('1' + k), 0, 0};
    if (!gSeatTags[k].state) MakeTag(&gSeatTags[k], text, kSeatTints[k]);
    text[0] = 'C';
    if (!gSeatTags[4 + k].state) MakeTag(&gSeatTags[4 + k], text, kSeatTints[4]);
    seats[k]->tagBob = &gSeatTags[k];
  }
  LoadSideGameSprites(&sideSprites);
  LoadGuideBobs();
  return 1;
}

// The eight ghosts of each main shape: free-moving tokens on this arena,
// numbered 0..7, steered through the spare seat and planned against the
// four main shapes; main shape g's ghosts are group g.
void GameWorld::WireGhostShapes() {
  for (int g = 0; g < 4; ++g) {
    for (int k = 0; k < 8; ++k) {
      Player& ghost = ghostShapes[g][k];
      ghost.arena = arena;
      ghost.spawnColumn = 0;
      ghost.spawnRow = 0;
      ghost.shapeIndex = k;
      ghost.seat = &spareSeat;
      ghost.freeMove = 1;
      ghost.plannerFlag = reinterpret_cast<int32_t*>(&playLeft);
      for (int i = 0; i < 4; ++i) ghost.partners[i] = players[i];
      if (players[g]) players[g]->ghosts[k] = &ghost;
    }
  }
  const int columns = arena ? std::clamp(arena->columns, 0, 1500) : 0;
  std::fill(ghostColumnOwner, ghostColumnOwner + columns, 0);
}

// The guide art: sprite k takes column k of "ZelArt/guide.BMP" (24 x 24
// cells), four frames down the column; sequence s runs the four frames from
// frame s % 4, so a sprite switched to another sequence shows a new phase.
void GameWorld::LoadGuideBobs() {
  constexpr int kCell = 24, kFrames = 4;
  const bool loaded = LoadBitmapFile(&gScratchBitmap, "ZelArt/guide.BMP") != 0;
  for (int k = 0; k < kGuideBobs; ++k) {
    BOB* bob = &guideBobs[k];
    if (bob->frames[0]) continue;
    if (!CreateBob(bob, 0, 0, kCell, kCell, kFrames, BobAttrMultiFrame | BobAttrVisible,
                   kSystemMemory, 0, 16)) {
      continue;
    }
    for (int f = 0; f < kFrames; ++f) {
      if (loaded) LoadBobFrame(bob, &gScratchBitmap, f, k, f, kBobCellMode);
      else FillSurface(bob->frames[f], 0, nullptr);
    }
    for (int seq = 0; seq <= 4; ++seq) {
      int order[kFrames];
      for (int f = 0; f < kFrames; ++f) order[f] = (seq + f) % kFrames;
      LoadBobAnimation(bob, seq, kFrames, order);
    }
    SetBobAnimSpeed(bob, 4);
    SetBobAnimation(bob, 0);
  }
  UnloadBitmapFile(&gScratchBitmap);
}

void ReleaseSideGameSprites(SideGameSprites* sp) {
  for (BOB& b : sp->paddles) DestroyBob(&b);
  DestroyBob(&sp->flame);
  for (BOB& b : sp->flameClones) DestroyBob(&b);
  for (BOB& b : sp->bars) DestroyBob(&b);
  for (BOB& b : sp->balls) DestroyBob(&b);
  DestroyBob(&sp->bigBall);
  for (BOB& b : sp->glowBalls) DestroyBob(&b);
  DestroyBob(&sp->cradle);
}

void GameWorld::StartUp() {
  FillModeRecords();
  // The menu illustrations draw with the guide art this object loads.
  gGuideBobs = guideBobs;
  gGuideBobCount = kGuideBobs;
}

GameWorld::~GameWorld() {
  if (gGuideBobs == guideBobs) {
    gGuideBobs = nullptr;
    gGuideBobCount = 0;
  }
  ReleaseSideGameSprites(&sideSprites);
  for (BOB& b : guideBobs) DestroyBob(&b);
  DestroyBob(&cradleSprite);
}
