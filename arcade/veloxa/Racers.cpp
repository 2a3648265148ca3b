// Racer motion: boosts, the special key, speed, forward motion with crashes,
// bounces, smashing and drilling, the turn at the walls, steering, the
// bounces off the track's walls, pickups and the racer's camera.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "arcade/veloxa/Veloxa.h"
#include "common/FrontEnd.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "platform/Random.h"
#include "scenery/Backdrop.h"
#include "tumblix/Arena.h"
#include "tumblix/ArenaLook.h"
#include "tumblix/GameTypeSettings.h"

// Bounces in Veloxa_RacerStep set 3 off a block and 4 off a border row. Its pickup part turns
// those into boost state 4, and reads 1 and 2 as requests for states 1 and 3.
int32_t gBounceTrigger = 0;
// Racer 1's speed at its last crash. While it runs backwards, falling to half of this turns it
// forward again.
float gRaceCrashSpeed = 0;
// gSpecialKeyArmed is 1 while a press is undecided, 2 after a sideways dash and 0 for the speed
// modes. gSpecialKeyFresh allows one dash per press, and gDashActive marks a dash whose speed is
// cut on release.
int32_t gSpecialKeyArmed = 1, gSpecialKeyFresh = 1, gDashActive = 0;

namespace {

int CellSize() { return std::max(gArena.cellSize, 1); }
// Scales speed changes to the cell size: 1 for 30-pixel cells, 0.5 for 60-pixel ones. Callers
// divide by it, so a gain of 0.2 becomes 0.4 on the larger cells.
float K() { return 30.0f / static_cast<float>(CellSize()); }
// The fallback of 1 keeps the divisions by this factor defined.
float Sf() { return gSpeedFactor > 0 ? gSpeedFactor : 1.0f; }

// RacerFits probes cells beyond the edges, so the bounds tests must stay ahead of the grid read.
bool Blocked(int row, int column) {
  return row < 0 || column < 0 || row >= gArena.PlayRows() || column >= gArena.PlayColumns() ||
         gArena.grid[row][column] != 0;
}

// The rows that border the track: the top wall and the bottom wall.
bool BorderRow(int row) {
  const int rows = gArena.PlayRows();
  // With 20 rows these are rows 0 and 19, and row 18 too when fullHeight is set. Rows off the
  // field count as border as well.
  return row <= 0 || row >= rows - 1 || (gVeloxa.fullHeight != 0 && row >= rows - 2);
}

void SetPixelPosition(RacerSpot* s, int x, int y) {
  const int cs = CellSize();
  // Rounds towards minus infinity to keep the offset in 0..cs-1: with cs 30, x = -10 gives column
  // -1 and subX 20.
  s->column = x >= 0 ? x / cs : -((-x + cs - 1) / cs);
  s->subX = x - s->column * cs;
  s->row = y >= 0 ? y / cs : -((-y + cs - 1) / cs);
  s->subY = y - s->row * cs;
}

// Moves without any collision test. Callers check the way with RacerFits first, or pass through
// blocks on purpose under power bit 0.
void MoveBy(int index, int dx, int dy) {
  RacerSpot& s = gVeloxa.racers[index];
  const int cs = CellSize();
  SetPixelPosition(&s, s.column * cs + s.subX + dx, s.row * cs + s.subY + dy);
}

// The guard on every cell a racer removes: never the track's outer walls
// (the top and bottom rows, the end walls in columns 0 and 1,499), never a
// cell outside its 1,500 columns.
bool Removable(int row, int column) {
  return row > 0 && column > 0 && row < gArena.PlayRows() - 1 && column < gArena.PlayColumns() - 1;
}

void RemoveCell(int row, int column) {
  if (!Removable(row, column)) return;
  gArena.grid[row][column] = 0;
}

// The landing sound (31) or the piece sound (32).
void SoundRequest(int word) {
  // Only sets a request flag. Any word other than 31 asks for the piece sound.
  if (!gArena.settings) return;
  if (word == 31) gArena.settings->landingSound = 1;
  else gArena.settings->lineSound = 1;
}

// The f-buff mark a stamped piece leaves on its cells (bit 0 of the record).
bool FBuffMarked(int row, int column) {
  // The limits are those of the sprite table, not of the play field, because the index is built
  // from kCellSpriteSide.
  if (row < 0 || column < 0 || row >= kCellSpriteSide || column >= kCellSpriteSide) return false;
  return (gCellSprites[row * kCellSpriteSide + column].flags & 1u) != 0;
}

// The pool a smashed block gives, by a draw 0..19.
int SmashPool(int r) {
  // Out of 20 draws, pools 5, 7 and 2 get one each, pool 6 gets four (3..6), pool 1 gets eight
  // (7..14) and pool 4 gets five (15..19).
  if (r == 0) return 5;
  if (r == 1) return 7;
  if (r == 2) return 2;
  if (r <= 6) return 6;
  if (r <= 14) return 1;
  return 4;
}

// Working limits of a single Veloxa_RacerStep call. Boosts and the special key may change them
// before the motion parts read them, and nothing here survives to the next call.
struct Frame {
  float cap = 0;
  float steer = 0;
  float accel = 0;
  float decel = 0;
};

// Speed above the cap is stored rather than lost: with cap 12, a target of 15 becomes 12 and the
// reserve grows by 3. The reserve then delays the decay and lets a crash break a block.
void Overflow(RacerState& r, const Frame& f) {
  if (r.targetSpeed > f.cap) {
    r.speedReserve += r.targetSpeed - f.cap;
    r.targetSpeed = f.cap;
  }
}

void RowSnap(RacerState& r, const RacerSpot& s, const RacerControls& c) {
  if (!c.up && !c.down) {
    r.snapToRow = 1;
    // The sideways speed is dropped only on an exact row edge, so a racer between rows first
    // glides on to the next one.
    if (s.subY == 0) r.lateralSpeed = 0;
  } else {
    r.snapToRow = 0;
  }
}

// Racer 2 is driven by the computer unless a second human plays.
bool Computer(int index) { return index == 1 && gArena.secondHuman == 0; }
bool Paced() { return gVeloxa.goalMode != 0; }
bool PacerBehind() { return Paced() && gPacerAverage < gVeloxa.targetTime; }

// 1. Boost states, each checking its end first.
void Boosts(int index, RacerState& r, Frame& f, const RacerControls& c) {
  const VeloxaRace& v = gVeloxa;
  const bool racer1 = index == 0;
  const float cs = static_cast<float>(CellSize());
  // Columns covered since watch 2 was started, which restart2 does together with setting the
  // state.
  const int columns = ReadRacerWatch(index, 2, nullptr);
  auto speedTo = [&](float s) {
    // For racer 2 the cap is not raised here. Unless Turbo2 raises it, Overflow then cuts the
    // target back to the base speed and puts the surplus into the reserve.
    if (racer1) f.cap = s;
    r.targetSpeed = s;
    r.speedReserve = std::max(r.speedReserve, 5.0f);
  };
  auto steerBonus = [&] {
    // Grows with the speed above the base speed and stops at 5 over it, where it adds 0.4 *
    // gUiScale.
    if (r.speed > static_cast<float>(v.baseSpeed))
      f.steer += std::min(r.speed - static_cast<float>(v.baseSpeed), 5.0f) * 0.2f * 0.4f * gUiScale;
  };
  int end = 0;
  switch (r.boostState) {
    case 1:
      end = 200;
      if (racer1) f.steer = 10.0f;
      speedTo(cs);
      break;
    case 2:
      end = 200;
      if (racer1 || !Computer(index)) f.steer = 10.0f;
      break;
    case 3:
      end = 75;
      speedTo(cs);
      break;
    case 4:
      // In a goal race racer 2 leaves here, which skips the speed change, the snap choice and the
      // end test for this state.
      if (!racer1 && Paced()) return;
      // The kind is set where the boost starts: 0 for a bounce off a block, 1 for a border row, 2
      // for a piece picked up. It decides both speed and length.
      if (r.boostKind == 0) {
        end = v.boostColumns;
        speedTo(static_cast<float>(v.boostSpeed));
        steerBonus();
      } else if (r.boostKind == 1) {
        end = 8;
        speedTo(static_cast<float>(v.boostSpeed) - 2 * gUiScale);
        steerBonus();
      } else {
        end = 25;
        speedTo(cs);
      }
      break;
    default:
      break;
  }
  // Row snapping; the computer racer keeps its own (it snaps by its steering).
  if (racer1 || !Computer(index)) {
    if (r.boostState == 1 || r.boostState == 2) RowSnap(r, v.racers[index], c);
    else r.snapToRow = 0;
  }
  // The end is tested after the state's effect, so a boost still acts during the call that ends
  // it.
  if (r.boostState != 0 && columns >= end) r.boostState = 0;
}

// 3.-4. Racer 1's special-key modes and its special key.
void SpecialKey(RacerState& r, Frame& f, const RacerControls& c, bool large) {
  VeloxaRace& v = gVeloxa;
  if ((c.modeNext || c.modePrev) && gKeyReleased) {
    // Without shift the two keys pick mode 1 or 2 directly; with shift either key steps through
    // 0..4 and wraps. Clearing gKeyReleased below stops a held key from changing the mode on every
    // call.
    if (!IsShiftDown()) v.specialKeyMode = c.modePrev ? 2 : 1;
    else v.specialKeyMode = v.specialKeyMode >= 4 ? 0 : v.specialKeyMode + 1;
    gKeyReleased = 0;
  }
  const uint32_t mode = v.specialKeyMode;
  if (!c.special) {
    gSpecialKeyFresh = 1;
    // Releasing the key ends a dash. A large craft stops sideways at once; otherwise a speed of 15
    // becomes 7.5 without up or down held, and 10 with one held.
    if (gDashActive) {
      if (large) r.lateralSpeed = 0;
      else if (!c.up && !c.down) r.lateralSpeed *= 0.5f;
      else r.lateralSpeed *= 2.0f / 3.0f;
      gDashActive = 0;
    }
    gSpecialKeyArmed = 1;
    return;
  }
  // Decides what this press does. Modes 1, 3 and 4 go straight to the speed part; mode 0 does so
  // only without up or down; mode 2 stays armed and waits for a direction.
  if (gSpecialKeyArmed == 1 && ((!c.up && !c.down && mode != 2) || mode == 1 || mode == 3 || mode == 4))
    gSpecialKeyArmed = 0;
  if (gSpecialKeyFresh == 1 && gSpecialKeyArmed == 1) {
    if (c.down) {
      // A slow racer jumps to 15 and one between 10 and 15 gains 5: 4 becomes 15, 12 becomes 17,
      // and 16 stays. The upward case mirrors this.
      if (r.lateralSpeed < 10) r.lateralSpeed = 15;
      else if (r.lateralSpeed < 15) r.lateralSpeed += 5;
    } else if (c.up) {
      if (r.lateralSpeed > -10) r.lateralSpeed = -15;
      else if (r.lateralSpeed > -15) r.lateralSpeed -= 5;
    } else {
      return;
    }
    gSpecialKeyArmed = 2;
    gDashActive = 1;
    gSpecialKeyFresh = 0;
    return;
  }
  // After a dash the state is 2, so holding the key on does not run into the speed modes; it has
  // to be released first.
  if (gSpecialKeyArmed != 0) return;
  const float top = static_cast<float>(v.topSpeed);
  float speed;
  float steer = 1.5f;
  // Modes 0 and 1 burn fuel, 0.1 a call at speed factor 1. Without fuel they fall to the last
  // branch, with base speed plus 5 and weaker steering.
  if (r.turboFuel > 0 && mode <= 1) {
    speed = top;
    r.turboFuel -= 0.1f / Sf();
  } else if (mode == 3) {
    speed = top;
  } else if (mode == 4) {
    // Up to an average of 600 this is the top speed. Above that it adds 5 * average / 1000, so 4
    // at 800, and stays at 5 from 1,000 on.
    speed = gRaceAverageSpeed <= 600 ? top : top + 5 * std::min(1.0f, gRaceAverageSpeed * 0.001f);
  } else {
    speed = static_cast<float>(v.baseSpeed) + 5;
    steer = 1.2f;
  }
  // Cap and target rise together; with the old cap, the following Overflow would move the extra
  // speed into the reserve.
  f.cap = r.targetSpeed = speed;
  f.steer = steer / Sf();
  r.speedReserve = std::max(r.speedReserve, 5.0f);
  f.accel *= 2;
  if (mode == 3 || mode == 4) v.assisted = 1;
}

// Racer 2's turbo: its special key or the computer's decision.
void Turbo2(int index, RacerState& r, Frame& f, const RacerControls& c, bool large) {
  const VeloxaRace& v = gVeloxa;
  const bool wants = Computer(index) ? c.turbo : c.special;
  if (!wants || r.turboFuel <= 0) return;
  r.targetSpeed = static_cast<float>(v.topSpeed);
  // In a goal race the cap lies 10 above the target, so later gains in this call can raise the
  // speed before Overflow cuts them.
  f.cap = r.targetSpeed + (Paced() ? 10.0f : 0.0f);
  r.turboFuel -= 0.1f / Sf();
  r.speedReserve = std::max(r.speedReserve, 5.0f);
  f.accel *= (Computer(index) && Paced() && v.racers[index].column > 350) ? 4 : 2;
  if (Computer(index)) f.steer = (large ? 2.4f : 2.0f) / Sf();
}

void Camera(int index, RacerState& r, int steps, bool large) {
  const int cs = CellSize();
  const RacerSpot& s = gVeloxa.racers[index];
  // The view's size in cells: at scale 1 with 30-pixel cells, 800 / 30 gives 26 columns, and h is
  // 13.
  const int w = static_cast<int>(800 * gUiScale) / cs;
  const int h = w / 2;
  const int m = large ? 4 : 3;
  const int sign = r.direction == 4 ? 1 : -1;
  auto scroll = [&](int dir, int n) {
    r.viewX += dir == 4 ? n : -n;
    ScrollBackground(static_cast<uint32_t>(dir), static_cast<float>(n), index + 1);
  };
  // The view first follows the racer's own steps. A set latch below then adds the same steps
  // again, so the view gains on the racer until it reaches its place.
  if (steps > 0) scroll(r.direction, steps);
  // A function rather than a value, because each scroll changes viewX and the tests that follow
  // need the new edge.
  auto f = [&] { return r.viewX / cs; };
  const int col = s.column;
  if (r.leg == 4 && r.direction == 4) {
    // The latch sets beyond column 3 of the view and clears at column 2. The gap keeps the
    // catch-up from switching on and off around a single limit; the other three cases work alike
    // with their own limits.
    if (col > f() + 3) r.latch[0] = 1;
    if (r.latch[0]) scroll(4, steps);
    if (col <= f() + 2) r.latch[0] = 0;
  } else if (r.leg == 3 && r.direction == 4) {
    if (col > f() - 6 + h) r.latch[1] = 1;
    if (r.latch[1]) r.viewX += steps;
    if (col <= f() - 7 + h) r.latch[1] = 0;
  } else if (r.leg == 4 && r.direction == 3) {
    if (col < f() + h + 6) r.latch[2] = 1;
    if (r.latch[2]) scroll(3, steps);
    if (col >= f() + h + 7) r.latch[2] = 0;
  } else {
    if (col < f() + w - m) r.latch[3] = 1;
    if (r.latch[3]) scroll(3, steps);
    if (col >= f() + w - m + 1) r.latch[3] = 0;
  }
  (void)sign;
  // Keeps the view on the track. The inner max guards the clamp against an upper limit below 0
  // when the view is wider than the track.
  r.viewX = std::clamp(r.viewX, 0, std::max(0, (gArena.PlayColumns() - w) * cs));
}

}  // namespace

// Marks the racer's column and the clock. Veloxa_RacerStep uses watch 0 for the decay, 1 for
// crashes and turns, 2 for boosts, 3 for the ghost, 4 for the drill's wait and 5 for the drill's
// length.
void StartRacerWatch(int index, int n) {
  RacerWatch& w = gVeloxa.racer[index & 1].watch[std::clamp(n, 0, 5)];
  w.column = gVeloxa.racers[index & 1].column;
  w.start = gVeloxa.clockSeconds;
}

int ReadRacerWatch(int index, int n, float* seconds) {
  const RacerWatch& w = gVeloxa.racer[index & 1].watch[std::clamp(n, 0, 5)];
  if (seconds) *seconds = static_cast<float>(gVeloxa.clockSeconds - w.start);
  // Net distance from the marked column: a racer that turns round counts back down, so a limit of
  // 200 columns can take a longer way to reach.
  return std::abs(gVeloxa.racers[index & 1].column - w.column);
}

void ResetRacers() {
  VeloxaRace& v = gVeloxa;
  const int cs = CellSize();
  for (int i = 0; i < 2; ++i) {
    RacerState& r = v.racer[i];
    // Clears the whole state first, so the values below must follow it. The watches read the
    // racers' columns, which therefore have to be in place before this function is called.
    r = RacerState{};
    r.speedReserve = v.craftClass == 1 ? 2.0f : 0.0f;
    r.turboFuel = v.craftClass == 1 ? 25.0f : 10.0f;
    r.viewX = 20 * cs;
    for (int n = 0; n < 6; ++n) StartRacerWatch(i, n);
  }
  gSpecialKeyArmed = 1;
  gSpecialKeyFresh = 1;
  gDashActive = 0;
  gBounceSeekTimer = 0;
  gAiTurboState = 0;
  gRacerLead = 0;
  gRaceCrashSpeed = 0;
}

// Tests the cells under the racer's one-cell square after a shift of dx, dy. On failure it stores
// the cell that was hit, and the caller chooses between smash, bounce and turn by it; on success
// the stored cell is left as it was.
bool RacerFits(int index, int dx, int dy) {
  RacerState& r = gVeloxa.racer[index & 1];
  const RacerSpot& s = gVeloxa.racers[index & 1];
  const int cs = CellSize();
  const int x = s.column * cs + s.subX + dx, y = s.row * cs + s.subY + dy;
  // Floor instead of integer division: x = -1 must give column -1, which is blocked, and not
  // column 0.
  const int c0 = static_cast<int>(std::floor(static_cast<double>(x) / cs));
  const int c1 = static_cast<int>(std::floor(static_cast<double>(x + cs - 1) / cs));
  const int r0 = static_cast<int>(std::floor(static_cast<double>(y) / cs));
  const int r1 = static_cast<int>(std::floor(static_cast<double>(y + cs - 1) / cs));
  // The leading edge first, so the contact cell is the one run into.
  const int cFirst = dx > 0 ? c1 : c0, cLast = dx > 0 ? c0 : c1, cStep = dx > 0 ? -1 : 1;
  // Moving down starts at the lower row and moving up at the upper one. Without vertical motion
  // the scan begins at the upper row.
  const int rFirst = dy > 0 ? r1 : r0, rLast = dy > 0 ? r0 : r1, rStep = dy > 0 ? -1 : 1;
  for (int c = cFirst;; c += cStep) {
    for (int row = rFirst;; row += rStep) {
      if (Blocked(row, c)) {
        r.contactColumn = c;
        r.contactRow = row;
        return false;
      }
      if (row == rLast) break;
    }
    if (c == cLast) break;
  }
  return true;
}

// Runs one step of a racer. The limits in f are settled first by boosts and the special key, then
// comes forward motion, then steering and sideways motion, and pickups last. Boosts started at the
// end therefore take effect in the next call.
void Veloxa_RacerStep(int index, const RacerControls& c) {
  index &= 1;
  VeloxaRace& v = gVeloxa;
  RacerState& r = v.racer[index];
  RacerSpot& s = v.racers[index];
  const bool racer1 = index == 0;
  const bool computer = Computer(index);
  const bool large = v.vehicle == 1;
  const float k = K();
  const float cs = static_cast<float>(CellSize());
  const float sf = Sf();
  Frame f;
  f.cap = static_cast<float>(v.baseSpeed);
  f.accel = large ? 0.8f : 0.2f;
  f.decel = large ? 0.2f : 0.1f;
  if (racer1 || !computer) {
    f.steer = (large ? 1.6f : 1.3f) / sf;
    if (v.track == 8) f.steer = 10.0f / sf;
    if (racer1 && c.special) f.steer = (large ? 2.4f : 2.0f) / sf;
  } else {
    f.steer = 7.4f / sf;
    // In a goal race the computer steers harder while the pacer average is below the target, and
    // more gently otherwise.
    if (Paced()) f.steer = (PacerBehind() ? 10.0f : 3.4f) / sf;
  }
  r.moved = 0;
  // 1.-2. Boosts and the ghost's end.
  Boosts(index, r, f, c);
  if ((r.powerFlags & 1u) && ReadRacerWatch(index, 3, nullptr) > 150) r.powerFlags &= ~1u;
  // 3.-4. The special key.
  if (racer1) SpecialKey(r, f, c, large);
  else Turbo2(index, r, f, c, large);
  Overflow(r, f);
  // 5. Decay every 3 columns.
  if (ReadRacerWatch(index, 0, nullptr) >= 3) {
    StartRacerWatch(index, 0);
    if (r.direction == r.leg) {
      // The reserve pays first, and the target speed falls only once it is used up. With k = 1, a
      // reserve of 5 loses 0.5 every 3 columns and lasts 30 columns; a computer racer trailing by
      // more than 0.2 loses only 0.2 each time.
      if (r.speedReserve > 0) r.speedReserve -= (computer && gRacerLead < -0.2f ? 0.2f : 0.5f) / k;
      else r.targetSpeed -= 0.2f / k;
    } else if (racer1) {
      // Running against its leg, racer 1 loses reserve and target speed together, while racer 2
      // loses one after the other.
      if (r.speedReserve > 0) r.speedReserve -= 0.4f / k;
      r.targetSpeed -= 0.1f / k;
    } else {
      if (r.speedReserve > 0) r.speedReserve -= 0.4f / k;
      else r.targetSpeed -= 0.1f / k;
    }
  }
  r.speedReserve = std::min(r.speedReserve, cs);
  r.targetSpeed = std::min(std::max(r.targetSpeed, 0.0f), f.cap);
  // 6. The drill's end.
  if ((r.powerFlags & 2u) && ReadRacerWatch(index, 5, nullptr) > 200) r.powerFlags &= ~2u;
  // drillState is 0 when idle, 1 when ready to cut and 2 while waiting at a block. It must not
  // outlast the power bit, or the crash branch would go on drilling.
  if (!(r.powerFlags & 2u)) r.drillState = 0;
  // 7. Forward motion.
  if (racer1 && v.proMode == 0 && r.direction != r.leg) {
    // Outside pro mode, a racer 1 thrown backwards brakes until half its crash speed, or 4, and
    // then turns to its leg by itself: after a crash at 12 it turns at 6.
    r.speed -= (f.accel + 0.4f) / sf;
    if (r.speed <= gRaceCrashSpeed / 2 || r.speed <= 4) {
      r.direction = r.leg;
      StartRacerWatch(index, 1);
    }
  }
  const int d = r.direction;
  const int sign = d == 4 ? 1 : -1;
  // The target counts in whole units, so 12.7 acts as 12.
  const float t = std::trunc(r.targetSpeed);
  if (t > r.speed) {
    r.speed += f.accel / k / sf;
    if (!racer1) r.speed = std::min(r.speed, f.cap);
  } else if (t < r.speed && r.speed >= 0) {
    r.speed -= f.decel / k / sf;
  }
  // At most one cell a call. RacerFits tests only the end position, so a longer step could land
  // beyond a one-cell wall without noticing it.
  int steps = std::min(TakeFrameStepsF(r.speed, &r.forwardCarry), CellSize());
  if (gFrontEnd.inGameMenuOpen) steps = 0;
  if (steps > 0) {
    // Blocks are in the grid but the balls are not, so each needs its own test.
    if (RacerFits(index, sign * steps, 0) &&
        !Veloxa_PathBlocked(RaceBallList(), v.ballCount, sign > 0 ? 4 : 3, steps, s)) {
      MoveBy(index, sign * steps, 0);
      r.moved = steps;
      r.drillState = (r.powerFlags & 2u) && r.leg == d ? 1 : 0;
    } else {
      const int columns = gArena.PlayColumns();
      // The end zones are 20 columns deep: with 1,500 columns, a hit at 1480 or later going right,
      // or at 20 or earlier going left. The ghost does not pass there, so the hit can still turn
      // the leg.
      const bool endZone = d == 4 ? r.contactColumn >= columns - 20 : r.contactColumn <= 20;
      if ((r.powerFlags & 1u) && r.leg == d && !endZone) {
        MoveBy(index, sign * steps, 0);
        r.moved = steps;
        r.targetSpeed += 2 / k;
      } else {
        if (endZone) r.drillState = 0;
        bool smashed = false;
        // The large craft's random smash, in the end zones too; a cell that
        // may not go (an outer wall) is no smash but a crash.
        if (large && r.leg == d && Removable(r.contactRow, r.contactColumn)) {
          const bool nextFree = !Blocked(r.contactRow, r.contactColumn + sign);
          // The floor of 1 avoids a modulo by zero.
          const int a = std::max(v.oddsA, 1), b = std::max(v.oddsB, 1);
          bool hit;
          // With a free cell behind the block there are two chances. For a = 4 and b = 10 that is
          // 1/4 + 3/4 * 1/10 = 0.325, against 0.1 when another block follows. The second draw
          // happens only if the first misses.
          if (nextFree) hit = plat::Random() % a == 0 || plat::Random() % b == 0;
          else hit = plat::Random() % b == 0;
          if (hit) {
            // The racer does not move in this call; the opened cell lets a later step through.
            RemoveCell(r.contactRow, r.contactColumn);
            r.targetSpeed += 2 / k;
            r.turboFuel = std::min(r.turboFuel + 2.0f, cs);
            smashed = true;
          }
        }
        // The drill works over several calls: first contact starts watch 4, and once more than
        // 0.01 seconds have passed the block goes and the drill is ready for the next one.
        if (!smashed && r.drillState == 1) {
          StartRacerWatch(index, 4);
          r.drillState = 2;
        } else if (!smashed && r.drillState == 2) {
          float seconds = 0;
          ReadRacerWatch(index, 4, &seconds);
          if (seconds > 0.01f) {
            RemoveCell(r.contactRow, r.contactColumn);
            r.drillState = 1;
          }
          r.targetSpeed += 2 / k;
        } else if (!smashed) {
          // A crash.
          r.forwardCarry = 0;
          if (racer1 || gArena.secondHuman) SoundRequest(31);
          StartRacerWatch(index, 1);
          if (racer1) gRaceCrashSpeed = r.speed;
          if (d == 4 && endZone) {
            // Reaching the far end starts the way back, leg 3. With raceClass 1 this already
            // decides the race.
            r.leg = 3;
            if (v.raceClass == 1 && v.winner == 0) {
              v.winner = index + 1;
              if (!racer1) gRaceAverageSpeed = RaceAverage(static_cast<float>(v.racers[0].column - 20), gRaceMinutes);
            }
          } else if (d == 3 && endZone) {
            // A win at the near end needs the return leg, so bumping into the start wall on the
            // way out does not count. The test for winner 0 keeps the first finisher.
            if (r.leg == 3 && v.winner == 0) {
              v.winner = index + 1;
              // Racer 2's win freezes racer 1's average where racer 1 is.
              if (!racer1) gRaceAverageSpeed = RaceAverage(static_cast<float>(v.racers[0].column - 20), gRaceMinutes);
            }
            r.leg = 4;
          } else if (r.speedReserve > 0 && d == r.leg) {
            // With reserve left, a crash along the leg also breaks the block. Fuel rises by 4.5
            // for the small craft and 2.5 for the large one, and a piece appears beyond the broken
            // cell.
            RemoveCell(r.contactRow, r.contactColumn);
            r.turboFuel = std::min(r.turboFuel + 2.5f + (large ? 0.0f : 2.0f), cs);
            const int pool = SmashPool(plat::Random() % 20);
            RacePiece at;
            at.column = r.contactColumn;
            at.row = r.contactRow;
            Veloxa_SpawnPiece(&v.pieceCount[pool], at, v.pieces[pool], d);
          }
          r.direction = d == 4 ? 3 : 4;
          // Turns the racer round. It gains 5 when that points it along its leg again and 3.5
          // otherwise, both divided by k.
          r.targetSpeed += (r.direction == r.leg ? 5.0f : 3.5f) / k;
        }
      }
      Overflow(r, f);
    }
  }
  // Takes the pixels actually moved, so the view does not run on when the racer was stopped.
  Camera(index, r, r.moved, large);
  // 8. Steering.
  const float limit = (computer && PacerBehind() ? 15.0f : 10.0f) * gUiScale;
  const bool cancel = computer || r.boostState == 1 || r.boostState == 2;
  if (c.up) {
    // With cancel, steering against the motion stops it at once; otherwise the old speed is worn
    // down bit by bit.
    if (cancel && r.lateralSpeed > 0) r.lateralSpeed = 0;
    if (r.lateralSpeed > -limit) r.lateralSpeed -= f.steer / k;
  } else if (c.down) {
    if (cancel && r.lateralSpeed < 0) r.lateralSpeed = 0;
    if (r.lateralSpeed < limit) r.lateralSpeed += f.steer / k;
  }
  // 9. Lateral motion and the bounces off blocks and walls.
  int lsteps = TakeFrameSteps(static_cast<int>(std::fabs(std::trunc(r.lateralSpeed))), &r.lateralCarry);
  if (r.lateralSpeed != 0 && lsteps > 0) {
    const int down = r.lateralSpeed > 0 ? 1 : -1;
    // With 30-pixel cells and subY 12, a move down is cut to 18 pixels and a move up to 12. From
    // an exact edge a whole cell is allowed.
    if (r.snapToRow) {
      // Snapping to rows: the move stops at the next row's edge.
      const int toEdge = down > 0 ? (s.subY == 0 ? CellSize() : CellSize() - s.subY) : (s.subY == 0 ? CellSize() : s.subY);
      lsteps = std::min(lsteps, toEdge);
    }
    if (RacerFits(index, 0, down * lsteps) &&
        !Veloxa_PathBlocked(RaceBallList(), v.ballCount, down > 0 ? 1 : 2, lsteps, s)) {
      MoveBy(index, 0, down * lsteps);
    } else if ((r.powerFlags & 1u) && !BorderRow(r.contactRow)) {
      MoveBy(index, 0, down * lsteps);
    } else {
      r.lateralSpeed = -r.lateralSpeed;
      // Hard bounces are damped for the large craft or on marked cells: a speed of 10 returns as 8
      // for racer 1 and 5 for racer 2.
      if ((large || FBuffMarked(r.contactRow, r.contactColumn)) &&
          std::fabs(std::trunc(r.lateralSpeed)) > (large ? 1 : 3))
        r.lateralSpeed *= racer1 ? 0.8f : 0.5f;
      if (racer1) SoundRequest(31);
      if (!BorderRow(r.contactRow)) {
        r.targetSpeed += 1.5f / k;
        if (!large) gBounceTrigger = 3;
      } else {
        r.targetSpeed += 0.5f / k;
        // Racer 1 gets no trigger from the lower border while a boost is running; the upper border
        // sets it in any state.
        if (!racer1 || down < 0 || r.boostState == 0) gBounceTrigger = 4;
      }
      Overflow(r, f);
    }
  }
  // 10. Pickups.
  auto touch = [&](int pool) {
    // This is no plain test: a touched piece is moved elsewhere at once. Each pool is therefore
    // asked once per call and the result is kept where it is needed twice.
    return Veloxa_PlacePieceRandom(s, v.pieces[pool], std::clamp(v.pieceCount[pool], 0, kRacePoolSize)) == 1;
  };
  auto take = [&](int pool) {
    // The pool shrinks at its end, so the last slot drops out and the touched piece, already
    // moved, stays in play. At the floor the count no longer falls.
    if (v.pieceCount[pool] > v.pieceFloor[pool]) --v.pieceCount[pool];
  };
  auto restart2 = [&](int state) {
    // State and watch belong together: without a fresh watch, Boosts would measure from an older
    // start and could end the boost at once.
    r.boostState = state;
    StartRacerWatch(index, 2);
  };
  const int trig = gBounceTrigger;
  bool t0 = touch(0);
  // State 4 starts from a touched piece of pool 0 or from a bounce. If both happen together, the
  // bounce decides the boost kind.
  if ((t0 && !(r.boostState == 1 && trig == 2)) || (trig == 3 && r.boostState != 1) ||
      (trig == 4 && r.boostState != 1 && r.boostState != 4)) {
    if (t0) take(0);
    if (trig == 3) {
      r.targetSpeed += 5 / k;
      r.boostKind = 0;
    } else if (trig == 4) {
      r.boostKind = 1;
    } else {
      r.targetSpeed += 15 / k;
      r.boostKind = 2;
      SoundRequest(32);
    }
    restart2(4);
  }
  if (touch(1)) {
    take(1);
    r.turboFuel = std::min(r.turboFuel + (racer1 ? 10.0f : 5.0f), cs);
    SoundRequest(32);
  }
  const bool t2 = touch(2);
  // A touched piece restarts state 1 even while it runs; the trigger only starts it from another
  // state.
  if (t2 || (trig == 1 && r.boostState != 1)) {
    if (t2) take(2);
    restart2(1);
    SoundRequest(32);
  }
  // touch stands first on purpose: during state 1 the piece is still moved away, but it is not
  // taken and starts nothing.
  if (touch(3) && r.boostState != 1) {
    take(3);
    restart2(2);
    SoundRequest(32);
  }
  const bool t4 = touch(4);
  if ((t4 && r.boostState != 1) || (trig == 2 && r.boostState != 3 && r.boostState != 4)) {
    if (t4) take(4);
    restart2(3);
    SoundRequest(32);
  }
  if (touch(5)) {
    take(5);
    // Bit 0 lets the racer pass through blocks. Watch 3 ends it after more than 150 columns.
    r.powerFlags |= 1u;
    StartRacerWatch(index, 3);
    SoundRequest(32);
  }
  if (touch(6)) {
    take(6);
    // The cell size is also the upper limit of the fuel, so this fills it completely.
    r.turboFuel = cs;
    SoundRequest(32);
  }
  if (touch(7)) {
    take(7);
    // Bit 1 turns the drill on, and watch 5 ends it after more than 200 columns.
    r.powerFlags |= 2u;
    StartRacerWatch(index, 5);
    SoundRequest(32);
  }
  // Needed again here, since Overflow may have added to the reserve after the earlier limit.
  r.speedReserve = std::min(r.speedReserve, cs);
}
