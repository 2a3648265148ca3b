#include "app/RunFrame.h"

int32_t gClickReady = 0;
uint32_t gMouseReleased = 0;
uint32_t gEscReady = 1;
uint32_t gKeyReleased = 1;
