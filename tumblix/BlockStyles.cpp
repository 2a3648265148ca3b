/*
 * Gives the shared skin state its start values: small mode off, title shapes still to be built.
 */
#include "tumblix/BlockSkins.h"

uint32_t gSmallMode = 0;
int32_t gTitleShapesStyle = -1;
