// Edge finders and pencil looks. The pencils work in place in row order:
// the row above and the pixel to the left are read as already rewritten.
#include <cstdlib>

#include "engine/filters/FilterFrame.h"
#include "engine/filters/ScreenFilters.h"

using namespace filters;

namespace {

// Four filters rewrite a locked RGB565 picture in place and leave it alone if it cannot be locked.
// Edge detection looks one pixel to the right, edge colour reads a snapshot, and both pencils
// gather a weighted window through Neighbours and divide by table. In pictures of at least 3 x 3
// the weights total 16 inside, 12 on a side and 9 in a corner.
constexpr int kWeight[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};

// Visits the in-picture 3 x 3 neighbours of (x, y) with their weights.
template <typename Visit>
void Neighbours(const Locked& lock, int x, int y, Visit visit) {
  for (int dy = -1; dy <= 1; ++dy) {
    const int yy = y + dy;
    if (yy < 0 || yy >= lock.Height()) continue;
    const uint16_t* row = lock.Row(yy);
    for (int dx = -1; dx <= 1; ++dx) {
      const int xx = x + dx;
      if (xx < 0 || xx >= lock.Width()) continue;
      visit(row[xx], kWeight[dy + 1][dx + 1]);
    }
  }
}

}  // namespace

void FilterEdgeDetection(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  for (int y = 0; y < lock.Height() - 1; ++y) {
    uint16_t* row = lock.Row(y);
    for (int x = 0; x < lock.Width() - 1; ++x) {
      // The right neighbour is still unwritten here, so no copy is needed; walking right to left
      // would compare against output.
      const uint16_t p = row[x], q = row[x + 1];
      const int d = std::abs(R5(p) - R5(q)) + std::abs(G6(p) - G6(q)) + std::abs(B5(p) - B5(q));
      row[x] = d > 15 ? 0xFFFF : 0x0000;
    }
  }
}

void FilterEdgeColor(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  const int w = lock.Width(), h = lock.Height();
  if (w < 3 || h < 3) return;  // all border
  Scratch<uint16_t> snap(lock.Pixels());
  if (!snap.ok()) return;
  lock.CopyOut(snap.get());
  for (int y = 1; y <= h - 2; ++y) {
    uint16_t* row = lock.Row(y);
    const uint16_t* up = snap.get() + static_cast<size_t>(y - 1) * w;
    const uint16_t* mid = snap.get() + static_cast<size_t>(y) * w;
    const uint16_t* down = snap.get() + static_cast<size_t>(y + 1) * w;
    for (int x = 1; x <= w - 2; ++x) {
      const int p = mid[x];
      // Differences of whole packed values, not channels; the cast keeps the low 16 bits, so 40000
      // + 40000 is stored as 14464.
      row[x] = static_cast<uint16_t>(std::abs(p - up[x - 1]) + std::abs(p - down[x + 1]));
    }
  }
}

void FilterColoredPencil(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  const SmallDivisions& div = Divisions();
  for (int y = 0; y < lock.Height(); ++y) {
    for (int x = 0; x < lock.Width(); ++x) {
      int r = 0, g = 0, b = 0, weights = 0;
      Neighbours(lock, x, y, [&](uint16_t p, int wt) {
        r += R5(p) * wt, g += G6(p) * wt, b += B5(p) * wt, weights += wt;
      });
      // The centre always counts, so weights is at least 4; the largest sum, 16 x 63 = 1008, is
      // the table's last column.
      r = div.q[weights][r], g = div.q[weights][g], b = div.q[weights][b];
      // Doubling stays in range for PackRaw, but 10 becomes 20 while 11 stays 11.
      if (r <= 10) r *= 2;
      if (g <= 20) g *= 2;
      if (b <= 10) b *= 2;
      lock.Row(y)[x] = PackRaw(r, g, b);
    }
  }
}

void FilterPencil(Surface* s) {
  Locked lock(s);
  if (!lock.ok()) return;
  const SmallDivisions& div = Divisions();
  for (int y = 0; y < lock.Height(); ++y) {
    for (int x = 0; x < lock.Width(); ++x) {
      int sum = 0, weights = 0;
      Neighbours(lock, x, y, [&](uint16_t p, int wt) {
        // White gives 12768 >> 8 = 49; without the cap 31 - lum would turn negative and index
        // before the table.
        const int lum = std::min(31, (151 * G6(p) + 77 * R5(p) + 28 * B5(p)) >> 8);
        sum += (31 - lum) * wt, weights += wt;
      });
      lock.Row(y)[x] = Grey(div.q[weights][sum]);
    }
  }
}
