#include "app/FrontEnd.h"

void FrontEnd::ReleaseSurfaces() {}
void FrontEnd::ReleaseSprites() {}
