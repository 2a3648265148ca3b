#pragma once
// The seven bitmap records of a block-skin set read from one file.
#include "engine/Bitmap.h"

extern BitmapFile gShapeSetBitmaps[7];
