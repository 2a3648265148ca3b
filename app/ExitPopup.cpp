// The exit popup over every screen. Until its frame is drawn it gives no
// answer (Y still confirms), and a closing popup has no items left.
#include "app/FrontEnd.h"

int FrontEnd::LayoutExitPopupFrame() { return 1; }
int FrontEnd::DrawExitQuorvelButton() { return 1; }
int FrontEnd::AnimateExitPopupFrame() { return 0; }
int FrontEnd::LayoutCardGameFrame(int) { return 1; }
int FrontEnd::RunEscapeMenu(int) { return 1; }
int FrontEnd::AnimateSubmenuFrame(int) { return 1; }
int FrontEnd::RunQuickMenu() { return 1; }
int FrontEnd::ShowGettingStarted(int) { return 0; }
