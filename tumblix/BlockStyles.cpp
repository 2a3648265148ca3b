#include "tumblix/BlockSkins.h"

char gStyleFolders[kMaxBlockStyles][64] = {};
uint32_t gStyleFrameLayout[kMaxBlockStyles] = {};
uint32_t gStyleWhiteKey[kMaxBlockStyles] = {};
int32_t gBlockStyleCount = 0;
uint32_t gSmallMode = 0;
int32_t gTitleShapesStyle = -1;
