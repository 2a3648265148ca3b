#pragma once
#include <filesystem>

#include "arcade/boards/ObjectBoard.h"

// The Veloxa track pieces under "Veloxa/": 7 start pieces and the seven
// families of chain and scatter pieces (288 ".tro" boards in all).
bool MakeVeloxaPieces(const std::filesystem::path& root);
// Piece n of a family ("tr_start", "tr_obj", "tr_robj", "tr_tobj", "tr_fobj",
// "tr_bobj", "tr_dobj", "tr_btobj"); false for an unknown family.
bool DrawVeloxaPiece(const char* family, int n, ObjectBoard* board);
// The race pieces' sprites ("Veloxa/pieces.BMP", eight 15 x 15 frames in
// pool order), the map marker ("Veloxa/marker.BMP") and the speed gauge
// ("Veloxa/gauge.BMP", 67 x 10).
bool MakeVeloxaSprites(const std::filesystem::path& root);
