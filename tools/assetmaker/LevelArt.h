#pragma once
// The sample picture level laid into the level editor's folder: its
// "levelinfo.txl" and the bitmaps it names. A night sky over hills: a
// backdrop with two looks, a mirrored strip of hills that drifts sideways,
// glowing orbs that pulse (one of them with an alternate frame in amber), a
// shooting star that crosses now and then, and an ember vent that erupts.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenery/PictureLevel.h"
#include "tools/assetmaker/FrontEndArt.h"

// The level's folder under the run folder, spelled as the level scan spells it.
constexpr const char* kSampleLevelFolder = "ZelArt/level edit";

// One bitmap of the level: its file name in the folder and its picture.
struct LevelArtFile {
  std::string name;
  ArtPicture picture;
};

// Every bitmap the sample level names.
std::vector<LevelArtFile> SampleLevelBitmaps();
// The sample level's settings, as its file holds them.
std::unique_ptr<PictureLevel> SampleLevel();

// Writes the level file and its bitmaps; false when one could not be written.
bool MakeSampleLevel(const std::filesystem::path& root);
