// The scan of the block-skin styles in its least form, until the start-up
// scans replace this file: every entry of "zelart/shapes/" is a style, with
// its frame layout from "half.txt" (1) or "double.txt" (3), else 0, and
// white as its transparent colour when "white.txt" is there.
#include <cstdio>
#include <string>

#include "app/ShapeSetScan.h"
#include "platform/Files.h"
#include "tumblix/BlockSkins.h"

int ScanShapeSets() {
  gBlockStyleCount = 0;
  for (const plat::FolderEntry& e : plat::ListFolder(plat::ResolvePath("zelart/shapes"))) {
    if (e.name.empty() || e.name[0] == '.' || gBlockStyleCount >= kMaxBlockStyles) continue;
    char* folder = gStyleFolders[gBlockStyleCount];
    std::snprintf(folder, 64, "zelart/shapes/%s/", e.name.c_str());
    const std::string p = folder;
    gStyleFrameLayout[gBlockStyleCount] =
        plat::FileExists(p + "half.txt") ? 1u : (plat::FileExists(p + "double.txt") ? 3u : 0u);
    gStyleWhiteKey[gBlockStyleCount] = plat::FileExists(p + "white.txt") ? 1u : 0u;
    ++gBlockStyleCount;
  }
  return 0;
}
