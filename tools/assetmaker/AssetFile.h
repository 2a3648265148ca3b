#pragma once
// Writing one asset file: its folders made, the bytes written whole to a
// temporary name and renamed, so an interrupted build never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <vector>

bool WriteAssetFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
