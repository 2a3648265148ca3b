#pragma once
// Card and board games.
#include "tablegames/CardTable.h"
