/*
 * Holds the single definition of the array the header declares extern.
 */
#include "engine/ShapeSetBitmaps.h"

BitmapFile gShapeSetBitmaps[7];
