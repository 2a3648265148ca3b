#include "tablegames/CardTable.h"
