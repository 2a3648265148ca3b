// The exit popup over every screen. Until its frame is drawn it gives no
// answer (Y still confirms), and a closing popup has no items left.
#include "app/FrontEnd.h"

int FrontEnd::DrawExitQuorvelButton() { return -1; }
int FrontEnd::AnimateExitPopupFrame() { return 0; }
void FrontEnd::LayoutExitPopupFrame(int, int) {}
int FrontEnd::ShowGettingStarted(int) { return 0; }
