// The Veloxa track pieces, drawn as one-colour boards (texture attribute 1,
// so the track stamps them in its colour). Tunnels are walls above and below
// a passage that wanders from column to column; full-height pieces split
// the track into two lanes; start pieces leave the racers' rows open. Every
// piece is at least one column wide and short enough for its random row.
#include "tools/assetmaker/VeloxaPieces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

struct Lcg {
  uint32_t s;
  int Next(int n) {
    s = s * 1103515245u + 12345u;
    return static_cast<int>((s >> 16) & 0x7FFF) % n;
  }
};

struct Family {
  const char* name;
  int count;
};

constexpr Family kFamilies[] = {{"tr_start", 7}, {"tr_obj", 30},  {"tr_robj", 70}, {"tr_tobj", 21},
                                {"tr_fobj", 58}, {"tr_bobj", 51}, {"tr_dobj", 21}, {"tr_btobj", 30}};

void Begin(ObjectBoard* b, int rows, int columns) {
  std::memset(b, 0, sizeof *b);
  b->rows = rows;
  b->columns = columns;
  b->textureAttribute = 1;
}

void Set(ObjectBoard* b, int r, int c) {
  if (r >= 0 && c >= 0 && r < b->rows && c < b->columns) b->cells[r][c] = 1;
}

// Walls of `rows` rows around a passage of height 3..maxHeight whose top
// wanders inside [minTop, rows - height - minTop].
void Tunnel(ObjectBoard* b, Lcg& g, int rows, int columns, int minHeight, int maxHeight, int obstacles) {
  Begin(b, rows, columns);
  int height = minHeight + g.Next(maxHeight - minHeight + 1);
  int top = 1 + g.Next(std::max(rows - height - 1, 1));
  for (int c = 0; c < columns; ++c) {
    if (c > 0 && g.Next(3) == 0) {
      const int nextHeight = std::clamp(height + g.Next(3) - 1, minHeight, maxHeight);
      const int nextTop = std::clamp(top + g.Next(3) - 1, 1, rows - nextHeight - 1);
      // Keep the passage joined to the previous column's.
      if (nextTop < top + height - 1 && nextTop + nextHeight > top + 1) {
        top = nextTop;
        height = nextHeight;
      }
    }
    for (int r = 0; r < rows; ++r)
      if (r < top || r >= top + height) Set(b, r, c);
    if (obstacles && c % 4 == 2 && height >= 4 && g.Next(2) == 0) Set(b, top + height / 2, c);
  }
}

void Start(ObjectBoard* b, int n) {
  const int columns = 10 + n;
  Begin(b, 9, columns);
  for (int c = 0; c < columns; ++c) {
    Set(b, 0, c);
    Set(b, 8, c);
    if ((c + n) % 2 == 0) {
      Set(b, 1, c);
      Set(b, 7, c);
    }
  }
  // The gate at the far end, open across the racers' rows 2..6.
  Set(b, 1, columns - 1);
  Set(b, 7, columns - 1);
  if (n % 2 == 1) Set(b, 4, 0);
}

void Blob(ObjectBoard* b, Lcg& g, int maxRows, int maxColumns) {
  const int rows = 1 + g.Next(maxRows), columns = 1 + g.Next(maxColumns);
  Begin(b, rows, columns);
  const int shape = g.Next(4);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      bool on = true;
      if (shape == 1) on = r == 0 || c == 0 || r == rows - 1 || c == columns - 1;
      else if (shape == 2) on = r == rows / 2 || c == columns / 2;
      else if (shape == 3) on = (r + c) % 2 == 0 || rows == 1 || columns == 1;
      if (on) Set(b, r, c);
    }
  }
  if (b->cells[0][0] == 0) Set(b, 0, 0);
}

void TwoLanes(ObjectBoard* b, Lcg& g, int rows, int columns, bool pillars) {
  Begin(b, rows, columns);
  ObjectBoard upper, lower;
  Tunnel(&upper, g, 9, columns, 3, 5, 0);
  Tunnel(&lower, g, rows - 9, columns, 3, 5, 0);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < columns; ++c) b->cells[r][c] = upper.cells[r][c];
  for (int r = 0; r < rows - 9; ++r)
    for (int c = 0; c < columns; ++c) b->cells[9 + r][c] = lower.cells[r][c];
  if (pillars) {
    for (int c = 2; c < columns; c += 5) {
      for (int r = 0; r < rows; ++r) b->cells[r][c] = 0;
      Set(b, 4 + g.Next(2), c);
      Set(b, 13 + g.Next(2), c);
      Set(b, 0, c);
      Set(b, rows - 1, c);
    }
  }
}

}  // namespace

bool DrawVeloxaPiece(const char* family, int n, ObjectBoard* b) {
  const std::string f = family ? family : "";
  int index = -1;
  for (int i = 0; i < 8; ++i)
    if (f == kFamilies[i].name) index = i;
  if (index < 0 || n < 0 || n >= kFamilies[index].count) return false;
  Lcg g{static_cast<uint32_t>(index * 1000 + n * 7919 + 11)};
  switch (index) {
    case 0: Start(b, n); break;
    case 1: Blob(b, g, 4, 3); break;
    case 2: Blob(b, g, 5, 6); break;
    case 3: Tunnel(b, g, 9, 6 + g.Next(11), 3, 5, 0); break;
    case 4: Tunnel(b, g, 9, 5 + g.Next(10), 3, 4, 1); break;
    case 5: TwoLanes(b, g, 19, 8 + g.Next(13), false); break;
    case 6: Tunnel(b, g, 9, 6 + g.Next(9), 4, 5, 0); break;
    default: TwoLanes(b, g, 19, 8 + g.Next(9), true); break;
  }
  return true;
}

bool MakeVeloxaPieces(const std::filesystem::path& root) {
  auto board = std::make_unique<ObjectBoard>();
  bool ok = true;
  for (const Family& f : kFamilies) {
    for (int n = 0; n < f.count; ++n) {
      DrawVeloxaPiece(f.name, n, board.get());
      const auto* p = reinterpret_cast<const uint8_t*>(board.get());
      char name[40];
      std::snprintf(name, sizeof name, "%s%d.tro", f.name, n);
      ok = WriteAssetFile(root / "Veloxa" / name, std::vector<uint8_t>(p, p + sizeof *board)) && ok;
    }
  }
  return ok;
}

namespace {

// The eight pools' colours, in pool order.
constexpr bmp::Rgb8 kPoolColours[8] = {{250, 220, 40}, {40, 220, 250}, {240, 60, 220}, {60, 230, 90},
                                       {250, 140, 30}, {190, 190, 210}, {235, 40, 40}, {120, 120, 255}};

bmp::Rgb8 Shade(bmp::Rgb8 c, float k) {
  auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
  return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

bool MakeVeloxaSprites(const std::filesystem::path& root) {
  // The race pieces: eight 15 x 15 gems side by side, lit from the top left.
  constexpr int kSide = 15;
  std::vector<bmp::Rgb8> pieces(static_cast<size_t>(8 * kSide) * kSide, bmp::Rgb8{0, 0, 0});
  for (int k = 0; k < 8; ++k) {
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - 7, dy = y - 7;
        if (std::abs(dx) + std::abs(dy) > 7) continue;
        const float light = 1.25f - 0.06f * static_cast<float>(dx + dy + 7);
        pieces[static_cast<size_t>(y) * 8 * kSide + k * kSide + x] = Shade(kPoolColours[k], light);
      }
    }
  }
  // The map marker: a 9 x 9 arrow pointing right.
  std::vector<bmp::Rgb8> marker(81, bmp::Rgb8{0, 0, 0});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (x <= 8 - 2 * std::abs(y - 4)) marker[y * 9 + x] = bmp::Rgb8{255, 255, 255};
  // The speed gauge: 67 x 10, green through yellow to red.
  std::vector<bmp::Rgb8> gauge(67 * 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 67; ++x) {
      const float t = static_cast<float>(x) / 66.0f;
      const bmp::Rgb8 c{static_cast<uint8_t>(std::min(255.0f, 510.0f * t)),
                        static_cast<uint8_t>(std::min(255.0f, 510.0f * (1.0f - t))), 30};
      gauge[y * 67 + x] = Shade(c, y == 0 || y == 9 ? 0.6f : 1.0f);
    }
  }
  // The trails: 30 x 15 streaks, two per pool side by side (pool k: 2k fades
  // to the left behind a piece moving right, 2k + 1 fades to the right).
  constexpr int kTrailW = 30, kTrailH = 15;
  std::vector<bmp::Rgb8> trails(static_cast<size_t>(16 * kTrailW) * kTrailH, bmp::Rgb8{0, 0, 0});
  for (int f = 0; f < 16; ++f) {
    for (int y = 0; y < kTrailH; ++y) {
      const int half = std::abs(y - kTrailH / 2);
      for (int x = 0; x < kTrailW; ++x) {
        const int along = f % 2 == 0 ? x : kTrailW - 1 - x;  // 0 at the far end
        if (half * kTrailW > (along + 1) * (kTrailH / 2)) continue;  // a wedge widening towards the piece
        const float k = 0.25f + 0.75f * static_cast<float>(along) / (kTrailW - 1);
        trails[static_cast<size_t>(y) * 16 * kTrailW + f * kTrailW + x] = Shade(kPoolColours[f / 2], k);
      }
    }
  }
  bool ok = WriteAssetFile(root / "Veloxa" / "trail.BMP", bmp::Encode24(16 * kTrailW, kTrailH, trails));
  ok = WriteAssetFile(root / "Veloxa" / "pieces.BMP", bmp::Encode24(8 * kSide, kSide, pieces)) && ok;
  ok = WriteAssetFile(root / "Veloxa" / "marker.BMP", bmp::Encode24(9, 9, marker)) && ok;
  ok = WriteAssetFile(root / "Veloxa" / "gauge.BMP", bmp::Encode24(67, 10, gauge)) && ok;
  return ok;
}
