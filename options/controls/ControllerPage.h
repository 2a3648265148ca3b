#pragma once
// The controller and keyset page's own state.
#include <cstdint>

// 1 from a click on a keyset row (1..8) until its capture succeeds; while it
// is set the armed column does not follow the pointer.
extern uint32_t gKeysetRowArmed;

// The y of a row's label on the page: rows 1..8 the keyset grid, 9..18 the
// pointer grid.
int ControllerPageRowY(int row);
