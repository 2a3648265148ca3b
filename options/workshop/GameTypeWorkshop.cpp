// The view's state and its way back. The editor, the file lists and the
// workshop draw nothing yet: the view lists no option and shows the
// browser's "Unknown Category" text.
#include "options/workshop/GameTypeWorkshop.h"

int32_t gWorkshopView = 1;
int32_t gWorkshopFileList = 0;
int32_t gWorkshopSelectedEntry = -1;

int RunGameTypeView(uint32_t) { return 1; }

bool GameTypeViewStepBack() {
  if (gWorkshopFileList != 0) {
    gWorkshopFileList = 0;
    return true;
  }
  if (gWorkshopSelectedEntry != -1) {
    gWorkshopSelectedEntry = -1;
    return true;
  }
  if (gWorkshopView != 1) {
    gWorkshopView = 1;
    return true;
  }
  return false;
}
