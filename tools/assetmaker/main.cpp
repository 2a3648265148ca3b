// The asset maker: draws every picture the game loads, deterministically, into
// the run folder given as the only argument. Nothing here is taken from any
// other game; every pixel comes from the formulas below.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/BmpWriter.h"
#include "tools/assetmaker/Glyphs.h"
#include "tools/assetmaker/BlockSkins.h"
#include "tools/assetmaker/ClonkitLevels.h"
#include "tools/assetmaker/CardArt.h"
#include "tools/assetmaker/CardforgeGames.h"
#include "tools/assetmaker/CheckersArt.h"
#include "tools/assetmaker/DominoArt.h"
#include "tools/assetmaker/FrontEndArt.h"
#include "tools/assetmaker/AssetFile.h"
#include "tools/assetmaker/LevelArt.h"
#include "tools/assetmaker/OptionPageArt.h"
#include "tools/assetmaker/SpaceArt.h"
#include "tools/assetmaker/BuiltInLevelArt.h"
#include "tools/assetmaker/VeloxaPieces.h"
#include "tools/assetmaker/Sounds.h"

namespace {

namespace fs = std::filesystem;

uint8_t Clamp8(double v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// "aa_circle.BMP": a 20 x 20 shaded ball on black (the colour key), lit from
// the top left.
std::vector<uint8_t> MakeCircle() {
  const int n = 20;
  std::vector<bmp::Rgb8> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - n / 2.0, dy = y + 0.5 - n / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > n / 2.0 - 0.5) continue;  // outside: key colour
      const double lx = x + 0.5 - n * 0.35, ly = y + 0.5 - n * 0.35;
      const double light = std::max(0.0, 1.0 - std::sqrt(lx * lx + ly * ly) / (n * 0.75));
      bmp::Rgb8& p = px[y * n + x];
      p.r = Clamp8(60 + 190 * light);
      p.g = Clamp8(110 + 140 * light);
      p.b = Clamp8(200 + 55 * light);
      if (p.r == 0 && p.g == 0 && p.b == 0) p.b = 8;  // never the key inside the ball
    }
  }
  return bmp::Encode24(n, n, px);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetmaker RUN_FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  bool ok = true;
  ok = WriteAssetFile(root / "aa_circle.BMP", MakeCircle()) && ok;
  ok = MakeSounds(root) && ok;
  ok = MakeGlyphs(root) && ok;
  ok = MakeBlockSkins(root) && MakeSideGameSprites(root) && ok;
  ok = MakeSampleLevel(root) && ok;
  ok = MakeClonkitLevels(root) && ok;
  ok = MakeVeloxaPieces(root) && MakeVeloxaSprites(root) && ok;
  ok = MakeCardArt(root) && ok;
  ok = MakeCardforgeGames(root) && ok;
  ok = MakeCheckersArt(root) && ok;
  ok = MakeDominoArt(root) && ok;
  ok = MakeOptionPageArt(root) && ok;
  ok = MakeSpaceArt(root) && ok;
  ok = MakeBuiltInLevelArt(root) && ok;
  for (const FrontEndArtFile& file : FrontEndArtFiles()) {
    const ArtPicture pic = file.draw();
    ok = WriteAssetFile(root / file.path, bmp::Encode24(pic.width, pic.height, pic.pixels)) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "assetmaker: could not write the assets into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
