#pragma once
// Up to eight game controllers: opened and closed as they come and go, polled
// every 30 ms, running the bound actions only while the toggle button is
// held, with rumbles; and the names of their buttons and triggers.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
struct Controller;
}

namespace sonavox {

constexpr int kMaxControllers = 8;
extern plat::Controller* gControllers[kMaxControllers];
extern std::string gControllerNames[kMaxControllers];
extern int32_t gControllerCount;
extern int32_t gActiveController;
extern uint8_t gActionHeld[30];
extern uint8_t gActionRumbled[30];
extern uint8_t gToggleRumbled[kMaxControllers];
extern int32_t gRepeatCounters[2];
extern const char* gPressedButtonName;
// How many rumbles were asked of the controllers (the controller layer merges
// a rumble into one of the same strength that still runs).
extern int32_t gRumblesGiven;

// Volume up and down repeat while their button or trigger stays held: they act
// on the first poll that finds it down, then every this many polls (30 ms
// each, so about every 120 ms).
constexpr int kVolumeRepeatPolls = 4;

enum class ControllerKind { Generic, Xbox, PlayStation };
ControllerKind KindOfName(const char* name);

extern const char* const XboxButtonNames[15];
extern const char* const PlayStationButtonNames[15];
// The name of a button (0..20) for a kind: the kind's table, or the
// controller layer's own name; "Unknown Button" when there is none.
std::string ButtonName(ControllerKind kind, int button);
// "LT"/"RT", "L2"/"R2", "Left Trigger"/"Right Trigger" (axis 4 or 5).
std::string TriggerName(ControllerKind kind, int axis);

void InitControllers();
void CloseControllers();
void PollControllerEvents();
void PollControllerButtons();
void ShowPressedButton();
// Both motors of the active controller for ms milliseconds.
void RumbleActiveController(uint32_t ms);

// The items of a button combo box: text and item data.
struct ComboItem {
  std::string text;
  int32_t data = -1;
};
std::vector<ComboItem> FillButtonCombo(int controllerSlot);
int FindButtonComboItem(const std::vector<ComboItem>& combo, int32_t button, int32_t trigger, int controllerSlot);

// Closes every controller without stopping the controller library (the
// save-all step).
void CloseControllersKeepLibrary();
void ResetControllers();

}  // namespace sonavox
