// One frame of a Veloxa race: the pieces, both racers' steps, their views,
// the HUD, the race clock, the winner and the result in the track's table.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arcade/VeloxaRace.h"
#include "arcade/veloxa/Veloxa.h"
#include "common/FrontEnd.h"
#include "engine/Bitmap.h"
#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BobDraw.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/FrameTiming.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "options/MusicOptions.h"
#include "scenery/Backdrop.h"
#include "scores/NameEntry.h"
#include "tumblix/Arena.h"
#include "tumblix/GameTypeSettings.h"
#include "tumblix/GameWorld.h"

float gRaceMinutes = 1.0f;
float gRaceAverageSpeed = 0;
int64_t gRaceClockNow = 0;
int32_t gRaceLeader = 1;
int32_t gSpeedDisplayMode = 0;
int32_t gRaceResultRank = -1;

float RaceAverage(float columns, float minutes) {
  if (!(minutes > 0)) return 0.0f;
  const float v = columns * 30.0f / (minutes * 60.0f);
  return std::isfinite(v) ? v : 0.0f;
}

int32_t RaceSpeedWord(int f, float minutes) {
  if (!(minutes > 0)) return 0;
  const double v = static_cast<double>(f) * 43800.0 / (static_cast<double>(minutes) * 60.0);
  if (!std::isfinite(v) || v > 2.0e9) return 0;
  return static_cast<int32_t>(v);
}

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }
int CellSize() { return std::max(gArena.cellSize, 1); }

// A filled rectangle (right and bottom exclusive) held inside the clip.
void Box(int left, int top, int right, int bottom, uint16_t colour) {
  if (!gBackBuffer) return;
  left = std::max(left, std::max(gScreenRect.left, 0));
  top = std::max(top, std::max(gScreenRect.top, 0));
  right = std::min(right, std::min(gScreenRect.right, gBackBuffer->Width()));
  bottom = std::min(bottom, std::min(gScreenRect.bottom, gBackBuffer->Height()));
  if (right <= left || bottom <= top) return;
  const Rect r{left, top, right, bottom};
  FillSurface(gBackBuffer, colour, &r);
}

Rect ViewRect(int index) {
  const int w = Sc(800), h = Sc(600);
  if (gVeloxa.fullHeight != 0 && gVeloxa.showP2 == 0) return index == 0 ? Rect{0, 0, w, h} : Rect{0, h, w, h};
  return index == 0 ? Rect{0, 0, w, h / 2} : Rect{0, h / 2, w, h};
}

PlayerSeat& Seat(int i) { return gGameWorld.inlineSeats[i & 1]; }

RacerControls SeatControls(int i) {
  PlayerSeat& seat = Seat(i);
  seat.PollActions();
  RacerControls c;
  c.up = seat.spin != 0;
  c.down = seat.drop != 0;
  c.modeNext = seat.moveRight != 0;
  c.modePrev = seat.moveLeft != 0;
  const Binding& key = seat.bindings[SeatSwap][0];
  c.special = IsKeyOrMouseBindingActive(key) != 0 || seat.IsControllerBindingActive(key) == 1;
  return c;
}

int TrackTrigger() { return gVeloxa.track == 8 ? 1 : gVeloxa.track == 9 ? 2 : 0; }

// The racer's top-left corner on the screen in a view whose top is `top`.
void RacerScreen(int i, int top, int* x, int* y) {
  const int cs = CellSize();
  const RacerSpot& s = gVeloxa.racers[i];
  *x = s.column * cs + s.subX - gVeloxa.racer[i].viewX;
  *y = top + s.row * cs + s.subY;
}

// The track seen from racer `view`'s camera, with the pieces over it.
void DrawTrackView(int view, int top) {
  const int cs = CellSize();
  const int viewX = gVeloxa.racer[view].viewX;
  DrawVeloxaTrack(nullptr, viewX / cs, -(viewX % cs), top);
}

int32_t gFlameTick = 0;  // the flames' animation step, one per frame

// The HUD's sprites: the track map's marker ("Veloxa/marker.BMP", one 9 x 9
// frame pointing right; frame 1 is its mirror, pointing left) and the speed
// gauge ("Veloxa/gauge.BMP", 67 x 10), read by every build. A missing or
// broken picture leaves filled bars in their place.
struct HudSprites {
  BOB marker;
  BOB gauge;
  bool markerOk = false, gaugeOk = false;
};

HudSprites& Hud() {
  static HudSprites sprites;
  return sprites;
}

// The picture's top-left w x h as a sprite of `frames` copies (colour key black).
bool PictureBob(BOB* bob, const BitmapFile& picture, int w, int h, int frames) {
  if (picture.Width() < w || picture.Height() < h) return false;
  if (!CreateBob(bob, 0, 0, w, h, frames, BobAttrMultiFrame | BobAttrVisible, kSystemMemory, 0, 16)) return false;
  bool ok = true;
  for (int i = 0; ok && i < frames; ++i) ok = LoadBobFrame(bob, &picture, i, 0, 0, kBobAbsoluteMode) != 0;
  if (!ok) DestroyBob(bob);
  return ok;
}

// Turns a frame left for right, within the sprite's own width.
void MirrorFrame(BOB* bob, int frame) {
  Surface* s = bob->frames[frame];
  for (int y = 0; y < bob->height; ++y) std::reverse(s->Row(y), s->Row(y) + bob->width);
}

// A sprite with a frame to draw at `frame`, or null.
BOB* SpriteAt(BOB* bob, int frame) {
  if (!bob || bob->numFrames <= 0 || frame < 0 || frame >= bob->numFrames || !bob->frames[frame]) return nullptr;
  bob->currFrame = frame;
  return bob;
}

void DrawFlame(int i, int viewTop, int viewOf) {
  const VeloxaRace& v = gVeloxa;
  const RacerState& r = v.racer[i];
  const float k = 30.0f / static_cast<float>(CellSize());
  int length = 2 * static_cast<int>(r.speed);
  if (r.speed > static_cast<float>(v.baseSpeed)) length += static_cast<int>(2 * (r.speed - static_cast<float>(v.baseSpeed)));
  if (length <= 0) return;
  int x, y;
  RacerScreen(i, viewTop, &x, &y);
  x += gVeloxa.racer[i].viewX - gVeloxa.racer[viewOf].viewX;
  const bool large = v.vehicle == 1;
  const bool right = r.direction == 4;
  const int fx = right ? x + static_cast<int>((large ? 14 : 7) / k) - length : x + static_cast<int>((large ? 61 : 7) / k);
  const int h = CellSize() / 2;
  const int fy = y + CellSize() / 4;
  if (BOB* flame = SpriteAt(&gGameWorld.sideSprites.flameClones[i], (gFlameTick / 2) % 8 + (right ? 0 : 8))) {
    flame->x = fx;
    flame->y = fy;
    DrawBobScaledClipped(flame, gBackBuffer, length, h, gScreenRect, 0);
    return;
  }
  Box(fx, fy, fx + length, fy + h, 0xFC00);
  Box(fx + length / 4, fy + h / 4, fx + length - length / 4, fy + h - h / 4, 0xFFE0);
}

// A racer's craft, see-through while it ghosts (and racer 2 in racer 1's view).
void DrawCraft(int i, int viewTop, int viewOf, bool translucent) {
  const int cs = CellSize();
  int x, y;
  RacerScreen(i, viewTop, &x, &y);
  x += gVeloxa.racer[i].viewX - gVeloxa.racer[viewOf].viewX;
  const bool right = gVeloxa.racer[i].direction == 4;
  const int height = gVeloxa.vehicle == 1 ? cs * 5 / 6 : cs * 2 / 3;
  if (BOB* craft = SpriteAt(&gGameWorld.sideSprites.paddles[i], right ? 0 : 1)) {
    craft->x = x;
    craft->y = y + (cs - height) / 2;
    DrawBobScaledClipped(craft, gBackBuffer, cs, height, gScreenRect, translucent ? 120 : 0);
    return;
  }
  const uint16_t hull = i == 0 ? 0x3D9F : 0xFB40;
  const uint16_t edge = i == 0 ? 0xBF7F : 0xFEF0;
  const int top = y + (cs - height) / 2, bottom = top + height;
  if (translucent) {
    Box(x, top, x + cs, top + 2, edge);
    Box(x, bottom - 2, x + cs, bottom, edge);
    Box(x, top, x + 2, bottom, edge);
    Box(x + cs - 2, top, x + cs, bottom, edge);
    return;
  }
  Box(x, top, x + cs, bottom, hull);
  Box(x, top, x + cs, top + 2, edge);
  const int cx = right ? x + cs / 2 : x + cs / 6;
  Box(cx, top + cs / 8, cx + cs / 3, bottom - cs / 8, 0x0010);
}

void DrawStatusBox(int i, int x0, int y, bool racer2) {
  const VeloxaRace& v = gVeloxa;
  const RacerState& r = v.racer[i];
  uint16_t colour = 0x0000;
  if (!racer2) {
    static constexpr uint16_t kModes[5] = {0xFFDF, 0x0000, 0x07DF, 0xFFC0, 0xF81F};
    if (r.powerFlags & 2u) colour = 0x001F;
    else if (r.boostState == 1 || r.boostState == 2) colour = 0x07C0;
    else if (r.powerFlags & 1u) colour = 0xB81C;
    else colour = kModes[std::min<uint32_t>(v.specialKeyMode, 4)];
  }
  Box(x0, y, x0 + Sc(62), y + Sc(12), colour);
  // The box with its bars and gauge inside it.
  NoteControl(racer2 ? "racer 2 status box" : "racer 1 status box", "", Rect{x0, y, x0 + Sc(68), y + Sc(12)});
  const float cs = static_cast<float>(CellSize());
  if (r.turboFuel > 0) Box(x0, y, x0 + static_cast<int>(Sc(60) * r.turboFuel / cs), y + Sc(1), 0xFFC0);
  if (r.speedReserve > 0)
    Box(x0, y + Sc(2), x0 + static_cast<int>(Sc(60) * r.speedReserve / cs), y + Sc(11), 0xF800);
  // The speed gauge over the box: the gauge sprite at (91, y + 1), 10 high,
  // stretched with the speed to its full 67 at the top speed.
  const float top = std::max(static_cast<float>(v.topSpeed), 1.0f);
  const int width = std::clamp(static_cast<int>(Sc(67) * r.speed / top), 0, Sc(67));
  const int gx = x0 + Sc(1), gy = y + Sc(1), gh = Sc(10);
  if (width <= 0) return;
  HudSprites& hud = Hud();
  if (hud.gaugeOk) {
    hud.gauge.currFrame = 0;
    hud.gauge.x = gx;
    hud.gauge.y = gy;
    DrawBobScaledClipped(&hud.gauge, gBackBuffer, width, gh, gScreenRect, 0);
  } else {
    Box(gx, gy, gx + width, gy + gh, r.speed > static_cast<float>(v.baseSpeed) ? 0xFA00 : 0x07E0);
  }
}

void DrawMap(int lineY) {
  const VeloxaRace& v = gVeloxa;
  const int w = Sc(800);
  const int cs = CellSize();
  Box(0, lineY, w, lineY + 1, 0x8410);
  {
    // The line and the band its two markers run in.
    const int mh = std::max(cs / 4, 1);
    NoteControl("track map", "", Rect{0, lineY - cs / 8 - mh, w, lineY + cs / 8 + mh});
  }
  for (int i = 0; i < 2; ++i) {
    // The marker, 1.25 cells wide and a quarter cell high: racer 1's an
    // eighth of a cell above the line, racer 2's an eighth below it; frame 0
    // while its racer moves right, 1 while it moves left.
    const int x = w * v.racers[i].column / std::max(gArena.PlayColumns(), 1);
    const int mw = cs * 5 / 4, mh = std::max(cs / 4, 1);
    const int y = i == 0 ? lineY - cs / 8 - mh : lineY + cs / 8;
    const bool left = v.racer[i].direction == 3;
    HudSprites& hud = Hud();
    if (hud.markerOk) {
      hud.marker.currFrame = left ? 1 : 0;
      hud.marker.x = x;
      hud.marker.y = y;
      DrawBobScaledClipped(&hud.marker, gBackBuffer, mw, mh, gScreenRect, 0);
    } else {
      Box(x, y, x + mw, y + mh, i == 0 ? (left ? 0x07FF : 0x3D9F) : (left ? 0xFFE0 : 0xFB40));
    }
  }
}

void UpdateLead() {
  const VeloxaRace& v = gVeloxa;
  for (int i = 0; i < 2; ++i) {
    float seconds = 0;
    if (ReadRacerWatch(i, 1, &seconds) >= 10) {
      gVeloxa.racer[i].pace = seconds * 0.1f;
      StartRacerWatch(i, 1);
    }
  }
  const int p1 = v.racers[0].column, p2 = v.racers[1].column, columns = gArena.PlayColumns();
  const bool out1 = v.racer[0].leg == 4, out2 = v.racer[1].leg == 4;
  int g;
  if (out1 && out2) g = p1 - p2;
  else if (!out1 && !out2) g = p2 - p1;
  else if (out1) g = p1 - 2 * columns + p2;
  else g = 2 * columns - p1 - p2;
  if (g >= 0) {
    gRaceLeader = 1;
    gRacerLead = -(static_cast<float>(g) * v.racer[1].pace);
  } else {
    gRaceLeader = 2;
    gRacerLead = static_cast<float>(-g) * v.racer[0].pace;
  }
}

void DrawHud(bool one) {
  VeloxaRace& v = gVeloxa;
  BitmapFont& font = gFrontEnd.font;
  const bool full = v.fullHeight != 0;
  const int w = Sc(800), h = Sc(600);
  const int hudY = full ? 0 : h / 2 - Sc(15) + (one ? Sc(150) : 0);
  const int size = full ? Sc(18) : Sc(22);
  gScreenRect = Rect{0, 0, w, h};
  // Racer 1's lead in minutes at the left end, racer 2's on its own line.
  font.DrawDecimal(-gRacerLead / 60.0f, Sc(13), hudY, size, 1, 1, 1, 0);
  NoteFontDecimal("racer 1 lead", font, -gRacerLead / 60.0f, Sc(13), hudY, size, 1, 1, "");
  if (!one) {
    // Three pixels above racer 2's HUD line, so that its digits end on the
    // screen.
    font.DrawDecimal(gRacerLead / 60.0f, Sc(13), h - Sc(18), size, 1, 1, 1, 0);
    NoteFontDecimal("racer 2 lead", font, gRacerLead / 60.0f, Sc(13), h - Sc(18), size, 1, 1, "");
  }
  font.DrawNumber(static_cast<int>(v.bestAverage), Sc(220), full ? 580 : 5, size, 1);
  NoteFontNumber("best average", font, static_cast<int>(v.bestAverage), Sc(220), full ? 580 : 5, size, 1, "");
  if (gKeyState[0x14] && gKeyReleased) {
    gSpeedDisplayMode ^= 1;
    gKeyReleased = 0;
  }
  const RacerSpot& s1 = v.racers[0];
  if (v.winner == 0) {
    const float average = RaceAverage(static_cast<float>(s1.column - 20), gRaceMinutes);
    gRaceAverageSpeed = average;
    const int shown = gSpeedDisplayMode == 1 ? static_cast<int>(v.racer[0].speed) : static_cast<int>(average);
    font.DrawNumber(shown, Sc(220), hudY, size, 1);
    NoteFontNumber("speed", font, shown, Sc(220), hudY, size, 1, "");
    if (s1.column - 20 > 300) v.bestAverage = std::max(v.bestAverage, average);
  } else {
    // 30 pixels below the HUD line, clear of the winner's text on it.
    const int y = hudY + 30;
    font.DrawNumber(static_cast<int>(gRaceAverageSpeed), Sc(220), y, size, 1);
    NoteFontNumber("average speed", font, static_cast<int>(gRaceAverageSpeed), Sc(220), y, size, 1, "");
  }
  // The map's markers run a band 3/8 of a cell either side of its line. On
  // the 11-row tracks the band lies under what the HUD line shows (the
  // average speed below it after the win reaches lowest), on the 21-row
  // tracks it ends above the best average at y 580.
  const int cs = CellSize();
  const int band = cs / 8 + std::max(cs / 4, 1);
  const int hudBottom = hudY + std::max(Sc(30), 30 + size);
  const int mapY = full ? std::min(585, 580 - band) : std::max(h / 2 + (one ? Sc(150) : 0), hudBottom + band);
  DrawMap(mapY);
  DrawStatusBox(0, Sc(90), hudY, false);
  if (!one) DrawStatusBox(1, Sc(90), h - Sc(15), true);
  font.DrawDecimal(gRaceMinutes, w / 2 + Sc(50), hudY, Sc(30), 1, 1, 0, 0);
  NoteFontDecimal("race clock", font, gRaceMinutes, w / 2 + Sc(50), hudY, Sc(30), 1, 1, "");
  if (v.winner != 0) {
    const char* who = v.winner == 1 ? "player one wins" : "player two wins";
    if (gFrontEnd.racingNameDone == 0) {
      // Six pixels right of where it would cover the last digit of a clock
      // under ten minutes.
      const int x = w - Sc(244);
      font.DrawText(who, x, hudY, Sc(27), 1, 1, 0);
      NoteFontText(font, who, x, hudY, Sc(27), "");
    } else {
      char text[96];
      std::snprintf(text, sizeof text, "%s                            hit esc key", who);
      const int x = v.winner == 1 ? w / 2 - Sc(50) - Sc(180) : w / 2 - 50 - Sc(180);
      font.DrawText(text, x, hudY, Sc(28), 1, 1, 0);
      // The gap between its two parts is the clock's.
      NoteFontRuns(font, text, x, hudY, Sc(28), "");
    }
  }
}

void WriteResult(PlayerStatsRecord& stats, int f, bool seed) {
  stats.landingSeconds = gRaceMinutes;
  stats.playSeconds = RaceSpeedWord(f, gRaceMinutes);
  if (seed) stats.kind0Landings = static_cast<int32_t>(gVeloxa.seed);
}

void RaiseTrackBest(float word12) {
  gVeloxa.trackBest = std::max(gVeloxa.trackBest, word12);
  gGameWorld.raceTrackBest = gVeloxa.trackBest;
}

HighScoreEntry* TrackEntry(int row) {
  FrontEnd& fe = gFrontEnd;
  if (row < 0 || row > 9 || fe.racingTableIndex < 0 || (fe.racingTableIndex + 1) * 10 > kRacingHighScoreEntries)
    return nullptr;
  return &fe.racingScoreTables[fe.racingTableIndex * 10 + row];
}

void ChallengeNewEntry(int rank) {
  FrontEnd& fe = gFrontEnd;
  gGameWorld.raceVersusRecord = 1;
  if (const HighScoreEntry* e = TrackEntry(rank)) gVeloxa.targetTime = static_cast<float>(e->stats.playSeconds) / 30.0f;
  gRaceRun.targetTime = gVeloxa.targetTime;
  fe.raceVersusRecord = 1;
  fe.raceVersusPick = rank;
}

void Results() {
  VeloxaRace& v = gVeloxa;
  FrontEnd& fe = gFrontEnd;
  for (int p = 0; p < kRacePools; ++p) v.pieceCount[p] = v.pieceFloor[p] = 20;
  v.ballCount = 0;
  const int f = v.raceClass == 1 ? 1 : 2;
  const bool assisted = v.assisted != 0;
  if (gGameWorld.raceVersusRecord == 0) {
    const bool two = gArena.secondHuman != 0;
    if (!two && v.winner != 1) return;  // the computer's win records nothing
    PlayerStatsRecord& stats = Seat(v.winner - 1).stats;
    if (gRaceRun.resultQualified == 0) {
      WriteResult(stats, f, true);
      if (!two) RaiseTrackBest(static_cast<float>(stats.playSeconds));
      gRaceResultRank = assisted ? -1 : fe.QualifyRacingResult(stats);
      gRaceRun.resultQualified = 1;
    } else if (gRaceResultRank != -1 && !assisted) {
      if (fe.racingNameDone == 0) {
        fe.ShowRacingTable();
      } else {
        ChallengeNewEntry(gRaceResultRank);
        gRaceResultRank = -1;
      }
    }
    return;
  }
  if (v.winner != 1 || assisted) return;
  if (gRaceRun.resultQualified == 0) {
    gRaceRun.resultQualified = 1;
    gRaceResultRank = 1;
    PlayerStatsRecord& stats = Seat(0).stats;
    WriteResult(stats, f, false);
    RaiseTrackBest(static_cast<float>(stats.playSeconds));
    HighScoreEntry* e = TrackEntry(fe.raceVersusPick);
    if (e && gRaceMinutes > 0 && gRaceMinutes < e->stats.landingSeconds) {
      e->stats.landingSeconds = gRaceMinutes;
      e->stats.playSeconds =
          static_cast<int32_t>(30.0 * gUiScale * f * 1460.0 / (static_cast<double>(gRaceMinutes) * 60.0));
      e->stats.kind0Landings = static_cast<int32_t>(v.seed);
      fe.racingNameDone = 0;
      fe.racingEntryState = 2;
      StartRacingNameEntry(fe.pendingEntry);  // a name entry of its own
      fe.racingNewRank = fe.raceVersusPick;
      if (fe.raceVersusPick > 0) {
        fe.raceVersusPick = fe.BubbleRacingEntry(fe.raceVersusPick, fe.raceVersusPick - 1, 0);
        fe.racingNewRank = fe.raceVersusPick;
      }
      // The entry stands in the table with its new time: the table names it
      // where it stands, and opens no new row for it.
      fe.racingKeepEntry = 1;
      fe.racingKeptRank = fe.raceVersusPick;
    }
  } else if (gRaceResultRank != -1) {
    if (fe.racingNameDone == 0) fe.ShowRacingTable();
    else gRaceResultRank = -1;
  }
}

RacerSurvey gSurvey;

}  // namespace

void LoadVeloxaHudSprites() {
  HudSprites& hud = Hud();
  if (hud.markerOk) DestroyBob(&hud.marker);
  if (hud.gaugeOk) DestroyBob(&hud.gauge);
  hud.markerOk = hud.gaugeOk = false;
  BitmapFile picture;
  if (LoadBitmapFile(&picture, "Veloxa//marker.BMP")) {
    hud.markerOk = PictureBob(&hud.marker, picture, 9, 9, 2);
    if (hud.markerOk) MirrorFrame(&hud.marker, 1);
    UnloadBitmapFile(&picture);
  }
  if (LoadBitmapFile(&picture, "Veloxa//gauge.BMP")) {
    hud.gaugeOk = PictureBob(&hud.gauge, picture, 67, 10, 1);
    UnloadBitmapFile(&picture);
  }
}

int Veloxa_RaceFrame() {
  VeloxaRace& v = gVeloxa;
  Arena& a = gArena;
  // 1. Set-up.
  v.goalMode = gRaceGhostMode;
  v.targetTime = gRaceRun.targetTime;
  v.difficulty = gRaceOption;
  if (a.secondHuman) v.goalMode = gRaceGhostMode = 0;
  if (v.specialKeyMode == 3 || v.specialKeyMode == 4) v.assisted = 1;
  gPollJoystick = 0;
  const bool one = v.showP2 == 0;
  const bool full = v.fullHeight != 0;
  Rect view1 = ViewRect(0);
  if (one && !full) {
    view1.top += Sc(135);
    view1.bottom += Sc(165);
  }
  a.cellSize = v.cellBase;
  const int top1 = view1.top + (one && !full ? CellSize() / 2 : 0);
  a.originX = 0;
  a.originY = top1;
  if (a.settings) a.settings->shapeCount = 1;
  gBounceTrigger = TrackTrigger();
  // 3. The pools drift.
  for (int pool = 0; pool < kRacePools; ++pool)
    Veloxa_MovePieces(v.pieces[pool], std::clamp(v.pieceCount[pool], 0, kRacePoolSize), 1);
  Veloxa_CraftHitsBlocks(RaceBallList(), v.ballCount);
  // 4.-5. Racer 1.
  Veloxa_RacerStep(0, SeatControls(0));
  // 6. Racer 1's view.
  gScreenRect = Rect{0, 0, Sc(800), Sc(600)};
  DrawBackdrop(nullptr);
  DrawBackground(1, 1);
  gScreenRect = view1;
  DrawTrackView(0, top1);
  v.farthestColumn = std::max(v.farthestColumn, v.racers[0].column + 18);
  // 7. The computer racer, or seat 2.
  gBounceTrigger = TrackTrigger();
  RacerControls c2 = Veloxa_ComputerRacer(&gSurvey);
  if (a.secondHuman) c2 = SeatControls(1);
  // 9. Racer 2.
  Veloxa_RacerStep(1, c2);
  // 10. Racer 2's own view.
  if (!one) {
    const Rect view2 = ViewRect(1);
    gScreenRect = view2;
    DrawTrackView(1, view2.top);
    DrawFlame(0, view2.top, 1);
    DrawFlame(1, view2.top, 1);
    DrawCraft(0, view2.top, 1, true);
    DrawCraft(1, view2.top, 1, (v.racer[1].powerFlags & 1u) != 0);
  }
  ++gFlameTick;
  // 11. Both racers in racer 1's view.
  gScreenRect = view1;
  DrawFlame(0, top1, 0);
  DrawFlame(1, top1, 0);
  DrawCraft(1, top1, 0, true);
  DrawCraft(0, top1, 0, (v.racer[0].powerFlags & 1u) != 0);
  // 12. The lead, the clock, the HUD and the result.
  UpdateLead();
  if (v.winner == 0) {
    gRaceClockNow = GetPerformanceCounter();
    const double ticks = static_cast<double>(gRaceClockNow - gRaceRun.startCounter - gRaceRun.pausedTicks);
    const double frequency = gCounterFrequency > 0 ? static_cast<double>(gCounterFrequency) : 1.0e7;
    gRaceMinutes = static_cast<float>(ticks / frequency / 60.0);
    v.clockSeconds = static_cast<double>(gRaceMinutes) * 60.0;
  }
  DrawHud(one);
  if (v.winner != 0) Results();
  gScreenRect = Rect{0, 0, Sc(800), Sc(600)};
  return 1;
}
