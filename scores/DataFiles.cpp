#include "scores/DataFiles.h"
