// The piece sweep of a Veloxa track: the per-track recipes, the seven piece
// families and the chains, carvings and scatterings laid along the columns.
// Every random draw happens in the one order that makes a seed replay its
// track; a piece that cannot be used leaves the board read before in use.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "arcade/boards/ObjectBoard.h"
#include "arcade/veloxa/Veloxa.h"
#include "platform/Random.h"
#include "tumblix/Arena.h"
#include "tumblix/ShapeTemplates.h"

namespace {

// The values index kFamilies, so both lists must keep the same order.
enum Family { Start, Bouncer, Space, Tunnel, ProTunnel, FullHeight, Lane, Bonus };

// `pattern` takes a number from 0 to count - 1, so a family with count 21 uses 0..20.
struct FamilyInfo {
  const char* pattern;
  int count;
};

constexpr FamilyInfo kFamilies[] = {
    {"Veloxa//tr_start%d.tro", 7},  {"Veloxa//tr_obj%d.tro", 30},   {"Veloxa//tr_robj%d.tro", 70},
    {"Veloxa//tr_tobj%d.tro", 21},  {"Veloxa//tr_fobj%d.tro", 58},  {"Veloxa//tr_bobj%d.tro", 51},
    {"Veloxa//tr_dobj%d.tro", 21},  {"Veloxa//tr_btobj%d.tro", 30},
};

int Rand() { return plat::Random(); }

// Holds the names already printed, so that a repeatedly failing piece gives one message.
std::set<std::string>& ReportedNames() {
  static std::set<std::string> names;
  return names;
}

void ReportUnreadable(const std::string& name) { ReportUnreadablePiece(name.c_str()); }

// The generator's two boards; they keep the last piece read across failed reads.
struct Boards {
  // Reads go into the scratch boards and are copied over only when they succeed. A failed read
  // thus cannot damage the piece still in use.
  std::unique_ptr<ObjectBoard> board = std::make_unique<ObjectBoard>();
  std::unique_ptr<WideObjectBoard> wide = std::make_unique<WideObjectBoard>();
  std::unique_ptr<ObjectBoard> scratch = std::make_unique<ObjectBoard>();
  std::unique_ptr<WideObjectBoard> wideScratch = std::make_unique<WideObjectBoard>();
};

// Run walks the cursor x_ along the columns and calls CellStep for each inner row; that either
// scatters a piece or extends the track's chain. Two-lane styles keep a second cursor, lowerX_,
// for the lower lane, since the lanes' pieces differ in width. The boards, run counters and colour
// carry over from step to step.
class Sweep {
 public:
  Sweep(const TrackRecipe& recipe, int startColumns, int trackColor)
      : rc_(recipe), rows_(gArena.PlayRows()), startColumns_(startColumns), trackColor_(trackColor) {}

  int Run();

 private:
  // Loading. `room` is the most rows a piece may have (0: any), so that a
  // piece bound for a random row leaves room for that row.
  std::string PieceName(Family f) {
    // The name is drawn before the read, so a failing read uses up the same draw as a good one.
    const int n = Rand() % kFamilies[f].count;
    char path[64];
    std::snprintf(path, sizeof path, kFamilies[f].pattern, n);
    return path;
  }
  void Load(Family f, int cleanEdges = 0, int room = 0) {
    const std::string path = PieceName(f);
    ObjectBoard& s = *boards_.scratch;
    if (gArena.LoadObjectBoard(&s, path.c_str(), cleanEdges) != 1 || (room > 0 && s.rows > room)) {
      ReportUnreadable(path);
    } else {
      *boards_.board = s;
    }
  }
  void LoadWide(Family f, int room = 0) {
    const std::string path = PieceName(f);
    // The scale, 1 or 2, is a second draw right after the name. Swapping the two would change the
    // tracks that seeds give.
    const int scale = (Rand() & 1) + 1;
    WideObjectBoard& s = *boards_.wideScratch;
    if (gArena.LoadObjectBoardWide(&s, path.c_str(), scale) != 1 || (room > 0 && s.rows > room)) {
      ReportUnreadable(path);
    } else {
      *boards_.wide = s;
    }
  }
  // Columns and rows of the current boards; a cursor always moves on.
  int Cols() const { return std::max(boards_.board->columns, 1); }
  // The floor of 1 keeps the loops along the columns moving even if no board was ever read.
  int WideCols() const { return std::max(boards_.wide->columns, 1); }
  bool Usable() const { return IsBoardSane(*boards_.board); }
  bool WideUsable() const {
    const WideObjectBoard& w = *boards_.wide;
    return w.rows >= 1 && w.rows <= kWideBoardSide && w.columns >= 1 && w.columns <= kWideBoardSide;
  }
  void Stamp(int row, int column, int colour) {
    // The orientation is drawn even when the board cannot be stamped, which keeps later draws in
    // step.
    const int orientation = Rand() & 3;
    if (Usable()) gArena.StampBoard(*boards_.board, row, column, 0, colour, 0, orientation);
    else Rand();  // the stamp's own colour draw
  }
  void StampWide(int row, int column, int colour) {
    const int orientation = Rand() & 3;
    if (WideUsable()) gArena.StampBoardWide(*boards_.wide, row, column, 0, colour, 0, orientation);
    else Rand();
  }
  void StampRandomRow(int colour) {
    const int orientation = Rand() & 3;
    // Leaves the top and bottom rows free: on 20 rows an 8-row piece has room 11, so it starts in
    // rows 1..11 and ends in row 18 at the latest.
    const int room = rows_ - boards_.board->rows - 1;
    if (!Usable() || room <= 0) {
      Rand();  // the row is still drawn; nothing is stamped
      return;
    }
    const int row = Rand() % room + 1;
    gArena.StampBoard(*boards_.board, row, x_, 0, colour, 0, orientation);
  }
  void StampWideRandomRow(int colour) {
    const int orientation = Rand() & 3;
    // Keeps one more row free than the narrow version: an 8-row piece on 20 rows starts in rows
    // 1..10.
    const int room = rows_ - boards_.wide->rows - 2;
    if (!WideUsable() || room <= 0) {
      Rand();
      return;
    }
    const int row = Rand() % room + 1;
    gArena.StampBoardWide(*boards_.wide, row, x_, 0, colour, 0, orientation);
  }
  void Erase(int row, int column) {
    if (Usable()) gArena.EraseOutsideBoard(*boards_.board, row, column, 0);
    else Rand();
  }
  // Tumblix shape placement at (row, column) on empty cells only.
  void PlaceShape(int row, int column);
  // On 20 rows this gives 1..9. With 12 rows or fewer the result is 1.
  int LaneRowDraw() { return Rand() % std::max(rows_ - 11, 1) + 1; }

  void CellStep(int r);
  void ScatterStep(int r);
  void StyleOne();
  void StyledChain();
  void CarveTunnels();

  // A reference, so the recipe must outlive the sweep; LayTrackPieces uses both within one call.
  const TrackRecipe& rc_;
  const int rows_;
  const int startColumns_;
  int trackColor_;
  Boards boards_;
  // x_ is the only cursor of single-lane styles and the upper lane's in two-lane ones; laneRow_ is
  // the row of a lane that wanders.
  int x_ = 0, lowerX_ = 0, laneRow_ = 0;
  // Count and length start equal, so the first piece begins a new run. Starting with kind 1 makes
  // StyleOne open with kind 0.
  int runCount_ = 0, runLength_ = 0, runKind_ = 1;
  int pieceCount_ = 0, pieceLimit_ = 5, altKind_ = 0;
  // The rectangle CarveTunnels cuts next in the upper lane; its width is base plus extra. The line
  // below is the same for the lower lane.
  int upperTop_ = 1, upperHeight_ = 3, upperWidthBase_ = 1, upperWidthExtra_ = 0;
  int lowerTop_ = 10, lowerHeight_ = 3, lowerWidthBase_ = 1, lowerWidthExtra_ = 0;
};

void Sweep::PlaceShape(int row, int column) {
  // Both draws happen before any test, so a refused shape uses as many draws as a placed one.
  const int kind = Rand() % 7;
  const int frame = Rand() & 3;
  const uint32_t* t = gShapeTemplates[kind];
  const int gridRows = gArena.PlayRows(), gridColumns = gArena.PlayColumns();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (t[r * 16 + frame * 4 + c] == 0) continue;
      const int gr = row + r, gc = column + c;
      // The first pass checks all cells before the second writes any, so a shape is placed whole
      // or not at all.
      if (gr < 0 || gc < 0 || gr >= gridRows || gc >= gridColumns || gArena.grid[gr][gc] != 0) return;
    }
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Frames lie side by side in the template: row 1, frame 2, column 3 is entry 16 + 8 + 3 =
      // 27.
      const uint32_t v = t[r * 16 + frame * 4 + c];
      if (v != 0) gArena.grid[row + r][column + c] = static_cast<int32_t>(v);
    }
  }
}

void Sweep::ScatterStep(int r) {
  // The draw stands first so that each call takes it, even at rows or columns where nothing may be
  // laid.
  if (Rand() % std::max(rc_.scatterOdds, 1) != 0 || r >= rows_ - 2 || x_ >= 1498) return;
  if (rc_.scatter == 1 || rc_.scatter == -1) {
    PlaceShape(r, x_);
    return;
  }
  if (rc_.scatter != 0 && rc_.scatter != 2) return;
  if (rc_.giant == 0) {
    x_ += 4;
    // The draw happens only for mixed recipes; the others go straight to the Space family.
    const int t = rc_.mixedObjects == 1 ? Rand() % 3 : 0;
    // Matches StampRandomRow: on 20 rows a piece may have 18, which leaves a room of exactly 1
    // there.
    const int room = rows_ - 2;
    if (t == 1) {
      Load(Bouncer, 0, room);
      StampRandomRow(0);
    } else if (t == 2) {
      Load(Tunnel, 0, room);
      // The new colour replaces the track's colour for good: the second half, later pieces and
      // Run's result use it.
      trackColor_ = Rand() % 110 + 1;
      StampRandomRow(trackColor_);
      x_ += Cols();
      Load(Tunnel, 0, room);
      StampRandomRow(trackColor_);
    } else {
      Load(Space, 0, room);
      StampRandomRow(0);
    }
    x_ += Cols() + 5;
  } else if (rc_.giant == 1) {
    x_ += 4;
    const int t = rc_.mixedObjects == 1 ? Rand() % 3 : 0;
    // One row less than above, because StampWideRandomRow subtracts 2 rather than 1.
    const int room = rows_ - 3;
    if (t == 2) {
      LoadWide(Tunnel, room);
      trackColor_ = Rand() % 110 + 1;
      StampWideRandomRow(trackColor_);
      x_ += WideCols();
      LoadWide(ProTunnel, room);
      StampWideRandomRow(trackColor_);
    } else {
      LoadWide(t == 1 ? Bouncer : Space, room);
      StampWideRandomRow(0);
    }
    x_ += WideCols() + 5;
  }
}

// Lays two lanes in runs. Every second run is kind 0, with 2..8 Tunnel pairs; between them comes
// either kind 2, with 1..4 Lane pairs, or kind 1, with 1..2 crossings.
void Sweep::StyleOne() {
  if (runCount_ >= runLength_) {
    runKind_ += 1;
    // After kind 1 or 2 the increment passes 1 and returns to 0; after kind 0 it gives 1, where a
    // draw chooses between crossing and lanes.
    if (runKind_ > 1) {
      runKind_ = 0;
      runCount_ = 0;
      runLength_ = Rand() % 7 + 2;
    } else if (runKind_ == 1) {
      if (Rand() & 1) {
        runKind_ = 2;
        runCount_ = 0;
        runLength_ = (Rand() & 3) + 1;
      } else {
        runKind_ = 1;
        runCount_ = 0;
        runLength_ = (Rand() & 1) + 1;
      }
    }
  }
  if (runKind_ == 0 || runKind_ == 2) {
    const Family f = runKind_ == 0 ? Tunnel : Lane;
    Load(f);
    // The upper lane starts at row 1 and the lower at row 10. Each cursor advances by its own
    // piece's width, so the lanes drift apart until a crossing.
    Stamp(1, x_, trackColor_);
    x_ += Cols();
    Load(f);
    Stamp(10, lowerX_, trackColor_);
    lowerX_ += Cols();
    runCount_ += 1;
    return;
  }
  // Crossing: bring the lanes level, then one full-height piece over both.
  if (lowerX_ - x_ > 10) {
    // Fills the lane that lags until at most 10 columns are missing: from 100 against 125, pieces
    // 12 wide lead to 112 and then 124, where it stops.
    while (x_ < lowerX_ && lowerX_ - x_ > 10) {
      Load(Lane);
      Stamp(1, x_, trackColor_);
      x_ += Cols();
    }
  } else if (x_ - lowerX_ >= 11) {
    while (lowerX_ < x_ && x_ - lowerX_ > 10) {
      Load(Lane);
      Stamp(10, lowerX_, trackColor_);
      lowerX_ += Cols();
    }
  }
  // Starts at the lane that reaches further, so the crossing piece overlaps neither lane.
  const int c = lowerX_ > x_ ? lowerX_ : x_;
  Load(FullHeight);
  gArena.ClearGridRect(rows_ - 2, c, 1, Cols());
  Stamp(1, c, trackColor_);
  x_ = lowerX_ = c + Cols();
  runCount_ += 1;
}

// Cuts one rectangle in the upper lane, then as many in the lower as it takes to catch up. After
// each cut the next rectangle's height, top and width are drawn from the present ones, so the
// tunnel winds along.
void Sweep::CarveTunnels() {
  const int upperWidth = upperWidthBase_ + upperWidthExtra_;
  gArena.ClearGridRect(std::max(upperTop_, 1), x_, upperHeight_, upperWidth);
  x_ += std::max(upperWidth, 1);
  int k = Rand() % 9 + 3;
  int shift, jitter;
  // The shift centres the new height on the old: from 9 to 5 rows it is 2 down, from 5 to 9 it is
  // 2 up. The jitter stays at least 2 below the smaller height, so before the limits below are
  // applied two neighbouring cuts share rows.
  if (k <= upperHeight_) {
    shift = (upperHeight_ - k) / 2;
    jitter = Rand() % std::max(k - 1, 1);
  } else {
    shift = -(k - upperHeight_) / 2;
    jitter = Rand() % std::max(upperHeight_ - 1, 1);
  }
  if ((Rand() & 1) == 0) jitter = -jitter;
  upperTop_ += shift + jitter;
  // The upper limit line draws its own bound, -2..2, on each call. A top below 1 is allowed here,
  // since the cut itself starts at row 1 or lower.
  upperTop_ = std::max(upperTop_, Rand() % 5 - 2);
  upperTop_ = std::min(upperTop_, 6);
  upperHeight_ = k;
  upperWidthExtra_ = Rand() % 10;

  while (lowerX_ < x_) {
    const int lowerWidth = lowerWidthBase_ + lowerWidthExtra_;
    gArena.ClearGridRect(lowerTop_, lowerX_, lowerHeight_, lowerWidth);
    lowerX_ += std::max(lowerWidth, 1);
    k = Rand() % 9 + 3;
    if (k <= lowerHeight_) {
      shift = (lowerHeight_ - k) / 2;
      // Also bounds the jitter by the rows left on the track; the floor of 1 keeps the modulo
      // defined.
      const int limit = std::max(rows_ - shift - upperTop_ - 2, 1);
      jitter = k - 1 <= limit ? Rand() % std::max(k - 1, 1) : Rand() % limit;
    } else {
      shift = -(k - lowerHeight_) / 2;
      const int limit = std::max(rows_ - shift - upperTop_ - 2, 1);
      jitter = limit >= lowerHeight_ - 1 ? Rand() % std::max(lowerHeight_ - 1, 1) : Rand() % limit;
    }
    if ((Rand() & 1) == 0) jitter = -jitter;
    lowerTop_ += shift + jitter;
    lowerTop_ = std::max(lowerTop_, 9);
    // The top of the lower lane stays at 9 or below it on screen, and no further than a drawn row
    // from 12 to 15.
    lowerTop_ = std::min(lowerTop_, (Rand() & 3) + 12);
    lowerHeight_ = k;
    lowerWidthExtra_ = Rand() % 10;
  }
}

void Sweep::StyledChain() {
  const int style = rc_.style;
  if (runCount_ >= runLength_) {
    // Drawn for each style, although styles other than 2 overwrite it. Removing the draw there
    // would shift all later ones.
    runKind_ = Rand() % 20;
    runCount_ = 0;
    if (style == 2) {
      runLength_ = runKind_ < 4 ? Rand() % 3 + 1 : (Rand() & 1) + 1;
    } else if (style == 3) {
      // The fixed kinds steer the test below: 5 sends style 3 into the paired lanes, while 3 sends
      // the other styles on to the switch.
      runKind_ = 5;
      runLength_ = (Rand() & 1) + 1;
    } else if (style == 4) {
      runKind_ = 3;
      runLength_ = Rand() % 6 + 2;
    } else {
      runKind_ = 3;
      runLength_ = Rand() % 3 + 1;
    }
  }
  if (runKind_ >= 4 && (style == 2 || style == 3)) {
    const Family f = style == 2 ? Lane : ProTunnel;
    const int clean = style == 3 ? 1 : 0;
    Load(f, clean);
    Stamp(1, x_, trackColor_);
    x_ += Cols();
    Load(f, clean);
    Stamp(10, lowerX_, trackColor_);
    lowerX_ += Cols();
    runCount_ += 1;
    return;
  }
  // Read for all styles that get here, even where a case reads another piece at once. Its draw is
  // part of the sequence.
  Load(Tunnel);
  switch (style) {
    case 2:
      Stamp(1, x_, trackColor_);
      x_ += Cols();
      Load(Tunnel);
      Stamp(10, lowerX_, trackColor_);
      lowerX_ += Cols();
      break;
    case 4:
      // Clears the piece's rectangle first, because the shapes of the pre-pass may already lie
      // there.
      gArena.ClearGridRect(laneRow_, x_, boards_.board->rows, boards_.board->columns);
      Stamp(laneRow_, x_, trackColor_);
      x_ += Cols();
      break;
    case 5:
      switch (rc_.reverseVariant) {
        case 0:
          Load(Tunnel);
          Erase(laneRow_, x_);
          x_ += Cols();
          break;
        case 1:
          Load(FullHeight);
          Erase(1, x_);
          x_ += Cols();
          // Full-height pieces start at row 1, so the lane row follows.
          laneRow_ = 1;
          break;
        case 2:
        case 3: {
          const Family f = rc_.reverseVariant == 2 ? Lane : ProTunnel;
          const int clean = rc_.reverseVariant == 3 ? 1 : 0;
          Load(f, clean);
          Erase(1, x_);
          x_ += Cols();
          Load(f, clean);
          Erase(10, lowerX_);
          lowerX_ += Cols();
          break;
        }
        default: {
          // One draw settles the clean flag for both lanes' pieces.
          const int clean = (Rand() & 1) == 0 ? 1 : 0;
          Load(Tunnel, clean);
          Erase(1, x_);
          x_ += Cols();
          Load(Tunnel, clean);
          Erase(10, lowerX_);
          lowerX_ += Cols();
          break;
        }
      }
      break;
    case 6:
      // Up to splitColumn the lane moves one row up or down with each piece, within rows 1 to
      // rows_ - 11. After it, full-height pieces take over.
      if (x_ + boards_.board->columns <= rc_.splitColumn) {
        if ((Rand() & 1) == 0) laneRow_ = std::min(laneRow_ + 1, rows_ - 11);
        else laneRow_ = std::max(laneRow_ - 1, 1);
        Erase(laneRow_, x_);
      } else {
        Load(FullHeight);
        gArena.ClearGridRect(1, x_, boards_.board->rows, boards_.board->columns);
        Stamp(1, x_, trackColor_);
      }
      x_ += Cols();
      break;
    case 7:
      CarveTunnels();
      break;
    default:
      break;
  }
  runCount_ += 1;
  if (style == 5 && runCount_ >= runLength_) {
    if (rc_.reverseVariant != 0) {
      laneRow_ = LaneRowDraw();
    } else {
      // Between runs the lane wanders 3..7 rows in one direction and stops at the limits: on 20
      // rows, going down from row 7 ends at row 9.
      const int step = (Rand() & 1) == 0 ? -1 : 1;
      const int n = Rand() % 5 + 3;
      for (int i = 0; i < n; ++i) {
        const int next = laneRow_ + step;
        if (next < 1 || next > rows_ - 11) break;
        laneRow_ = next;
      }
    }
  } else if (style == 4 && runCount_ >= runLength_) {
    // After a run of style 4 come 1..3 open fields: each is cleared over the full height, strewn
    // with shapes and then shaped by a FullHeight piece, before a new lane row is drawn.
    const int fields = Rand() % 3 + 1;
    for (int f = 0; f < fields; ++f) {
      Load(FullHeight);
      const int span = boards_.board->columns;
      gArena.ClearGridRect(1, x_, rows_ - 2, span);
      for (int c = x_; c < x_ + span; ++c) {
        for (int r = 1; r < rows_ - 1; ++r) {
          // The coin is tossed for each cell before the limits are tested, which keeps the number
          // of tosses independent of them.
          if ((Rand() & 1) == 0 && r < rows_ - 2 && c < 1498) PlaceShape(r, c);
        }
      }
      Erase(1, x_);
      x_ += Cols();
    }
    laneRow_ = LaneRowDraw();
  }
}

void Sweep::CellStep(int r) {
  // Drawn for each cell in all modes, though only mode 0 depends on it: there one cell in 500 gets
  // past this test.
  const int roll = Rand() % 500;
  if (roll != 0 && rc_.mode == 0) {
    ScatterStep(r);
    return;
  }
  // Chains need a positive scatter value. Recipes with 0 or -1, and cells too close to the lower
  // wall or the end, only scatter.
  if (!(r < rows_ - 2 && x_ < 1498 && rc_.scatter > 0)) {
    ScatterStep(r);
    return;
  }
  switch (rc_.mode) {
    case 0:
      // Leaves 4 columns free before the piece and 5 after it.
      x_ += 4;
      if (rc_.giant == 1) {
        LoadWide(Bouncer);
        StampWide(1, x_, 0);
        x_ += WideCols() + 5;
      } else {
        Load(Bouncer);
        Stamp(1, x_, 0);
        x_ += Cols() + 5;
      }
      break;
    case 1:
      if (rc_.giant == 1) {
        LoadWide(ProTunnel);
        StampWide(1, x_, trackColor_);
        x_ += WideCols();
      } else if (rc_.giant == 0) {
        Load(ProTunnel);
        Stamp(1, x_, trackColor_);
        x_ += Cols();
      }
      break;
    case 3: {
      const Family f = altKind_ == 0 ? ProTunnel : Tunnel;
      if (rc_.giant == 1) {
        LoadWide(f);
        StampWide(1, x_, trackColor_);
        x_ += WideCols();
      } else if (rc_.giant == 0) {
        Load(f);
        Stamp(1, x_, trackColor_);
        x_ += Cols();
      }
      pieceCount_ += 1;
      // The count is raised before the test, so a run has one piece more than the limit: the
      // initial limit of 5 gives 6 pieces.
      if (pieceCount_ > pieceLimit_) {
        pieceCount_ = 0;
        altKind_ = Rand() & 1;
        pieceLimit_ = altKind_ == 0 ? (Rand() & 3) + 3 : Rand() % 5 + 4;
      }
      break;
    }
    case 2:
      if (rc_.style == 0) {
        // Tracks of 11 rows or fewer take Tunnel pieces here in place of the full-height ones.
        if (rows_ <= 11) {
          Load(Tunnel);
          Stamp(1, x_, trackColor_);
          x_ += Cols();
        } else if (rc_.giant == 1) {
          LoadWide(Tunnel);
          StampWide(1, x_, trackColor_);
          x_ += WideCols();
        } else {
          Load(rc_.giant == 2 ? Bonus : FullHeight);
          Stamp(1, x_, trackColor_);
          x_ += Cols();
        }
      } else if (rc_.style == 1) {
        StyleOne();
      } else {
        StyledChain();
      }
      break;
    default:
      break;
  }
}

int Sweep::Run() {
  // The first draw of the sweep, taken for all recipes although only mode 3 reads the result.
  altKind_ = Rand() & 1;
  lowerX_ = startColumns_ + 24;
  // Track 28 is the one recipe with style 7. Its starting rectangles are drawn only there, so
  // other tracks' sequences are not affected.
  if (gVeloxa.track == 28) {
    upperTop_ = Rand() % 7 + 1;
    upperWidthBase_ = (Rand() & 7) + 1;
    upperHeight_ = Rand() % 5 + 3;
    lowerTop_ = Rand() % 7 + 10;
    lowerWidthBase_ = (Rand() & 7) + 1;
    lowerHeight_ = Rand() % 5 + 3;
  }
  // Strews shapes over the whole length before any chain is laid, so the chain pieces then cut or
  // stamp their way through them.
  if (rc_.shapePrePass) {
    laneRow_ = LaneRowDraw();
    for (int c = startColumns_ + 24; c < 1499; ++c) {
      for (int r = 1; r < rows_ - 1; ++r) {
        if (Rand() % std::max(rc_.scatterOdds, 1) == 0 && r < rows_ - 2 && c < 1498) PlaceShape(r, c);
      }
    }
  }
  x_ = startColumns_ + 24;
  while (x_ < 1499) {
    const int before = x_;
    // CellStep may move x_ in the middle of this loop, so the remaining rows go on at the new
    // column.
    for (int r = 1; r < rows_ - 1; ++r) CellStep(r);
    // Chain modes usually advance x_ themselves. The extra column is needed when nothing was laid,
    // as the loop would otherwise never end.
    if (rc_.mode == 0 || x_ >= 1498 || x_ == before) x_ += 1;
  }
  return trackColor_;
}

}  // namespace

// Each failure is counted, but each name is printed only once until ForgetReportedPieces is
// called.
void ReportUnreadablePiece(const char* name) {
  ++gVeloxa.unreadablePieces;
  if (ReportedNames().insert(name).second) std::fprintf(stderr, "Veloxa: unreadable track piece %s\n", name);
}

// Lets the names be printed again; the count in gVeloxa is not reset here.
void ForgetReportedPieces() { ReportedNames().clear(); }

TrackRecipe TrackRecipeFor(int track) {
  TrackRecipe r;
  struct Row {
    int mode, style, scatter, odds, giant;
  };
  // Indexed by track number, so the order of the rows matters: the track numbers tested below and
  // in Run refer to it.
  static constexpr Row kRows[kTrackCount] = {
      {2, 0, 1, 140, 0},  {0, 0, 0, 100, 0},  {2, 0, 1, 140, 0},  {3, 0, 1, 140, 0},  {0, 0, 1, 140, 0},
      {0, 0, 0, 100, 0},  {1, 0, 1, 140, 0},  {0, 0, 2, 140, 0},  {0, 0, -1, 75, 0},  {2, 0, 1, 140, 0},
      {0, 0, 0, 100, 0},  {2, 0, 1, 140, 0},  {2, 1, 1, 140, 0},  {2, 2, 1, 140, 0},  {2, 3, 1, 140, 0},
      {2, 4, 1, 10, 0},   {2, 5, 1, 8, 0},    {2, 5, 1, 2, 0},    {2, 5, 1, 3, 0},    {2, 5, 1, 3, 0},
      {2, 5, 1, 4, 0},    {2, 6, 1, 140, 0},  {0, 0, 1, 140, 1},  {2, 0, 1, 140, 1},  {0, 0, 0, 100, 1},
      {1, 0, 1, 140, 1},  {3, 0, 1, 140, 1},  {0, 0, 0, 100, 1},  {2, 7, 1, 140, 0},  {2, 0, 1, 140, 1},
      {0, 0, 1, 140, 1},  {1, 0, 1, 140, 1},  {2, 0, 1, 140, 2},
  };
  // An unknown track gets the default recipe instead of a read beyond the table.
  if (track < 0 || track >= kTrackCount) return r;
  const Row& row = kRows[track];
  r.mode = row.mode;
  r.style = row.style;
  r.scatter = row.scatter;
  r.scatterOdds = row.odds;
  r.giant = row.giant;
  r.mixedObjects = track == 10 || track == 27 ? 1 : 0;
  // Tracks 16..20 are the five of style 5 and get variants 0..4, which choose the case inside
  // StyledChain.
  r.reverseVariant = track >= 16 && track <= 20 ? track - 16 : 0;
  r.shapePrePass = track >= 15 && track <= 21 ? 1 : 0;
  return r;
}

// Returns the colour in use at the end, which differs from the one passed in if mixed pieces drew
// a new one.
int LayTrackPieces(const TrackRecipe& recipe, int startColumns, int trackColor) {
  Sweep sweep(recipe, startColumns, trackColor);
  return sweep.Run();
}
