#include "tablegames/CardforgeSelect.h"

#include "common/AssetScans.h"

int32_t gCardforgeSelectedGame = 0;

int SelectCardforgeGame(int number) {
  if (number < 0 || number >= gCardforgeGameCount) return 0;
  gCardforgeSelectedGame = number;
  return 1;
}
