/*
 * Starts the latches armed, with no controller Esc or action pending.
 */
#include "app/InputLatches.h"

uint32_t gKeyReleased = 1;
uint32_t gEscReady = 1;
uint32_t gClickReady = 1;
uint32_t gMouseReleased = 1;
uint32_t gPadEscape = 0;
int32_t gInputAction = -1;
