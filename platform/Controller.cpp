/*
 * Wraps SDL's game controllers behind an opaque handle and adds virtual pads that SDL treats like
 * attached devices. InitControllerLibrary comes first; without it the device queries give empty
 * answers and opening or attaching fails. Controller events wait in one queue, filled by
 * QueueControllerEvent or, when that queue is empty, by PollControllerEvent from SDL's own.
 * Virtual pads are kept by instance id until they are detached or the library is closed.
 */
#include "Controller.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include "InputEvents.h"

namespace plat {

namespace {

// The handle is SDL's own pointer under another type, so nothing is allocated around it and
// CloseController ends its life.
SDL_GameController* Sdl(Controller* c) { return reinterpret_cast<SDL_GameController*>(c); }

std::deque<ControllerEvent> gEvents;

// Holds the open joystick, the strengths of the latest rumble and how many rumble calls have come
// in.
struct VirtualPad {
  SDL_Joystick* joystick = nullptr;
  bool gameController = false;
  uint16_t low = 0, high = 0;
  int rumbles = 0;
};
// The pads live on the heap because SDL keeps a pointer to each as its callback's userdata, and
// that address must not move when the map changes.
std::map<int32_t, std::unique_ptr<VirtualPad>> gVirtualPads;

// SDL calls this for a rumble on a virtual pad. It records the request for VirtualPadRumble, and 0
// reports success.
int SDLCALL OnVirtualRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* pad = static_cast<VirtualPad*>(userdata);
  pad->low = low;
  pad->high = high;
  ++pad->rumbles;
  return 0;
}

// Device indexes shift when devices come and go, while an instance id stays, so the index is
// looked up anew for each use.
int DeviceIndexOf(int32_t instanceId) {
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) return i;
  }
  return -1;
}

// The raw axis value that the controller layer reads as trigger value v
// (it scales the raw -32768..32767 onto 0..32767 in single precision).
int TriggerRaw(int16_t v) {
  // A trigger at rest is the lowest raw value, not the middle of the axis.
  if (v <= 0) return -32768;
  auto read = [](int r) { return static_cast<int>(static_cast<float>(r + 32768) / 65535.0f * 32767.0f); };
  // Starts three below the computed value and steps up until the reading reaches v, which makes up
  // for rounding. For v = 32767 it starts at 32764 and stops at 32767, the first raw value that
  // reads as 32767.
  int r = static_cast<int>(static_cast<int64_t>(v) * 65535 / 32767) - 32768 - 3;
  for (int tries = 0; tries < 8 && r < 32767 && read(r) < v; ++tries) ++r;
  return std::clamp(r, -32768, 32767);
}

VirtualPad* FindPad(int32_t instanceId) {
  auto it = gVirtualPads.find(instanceId);
  return it == gVirtualPads.end() ? nullptr : it->second.get();
}

}  // namespace

namespace detail {
bool QueueControllerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL's `which` is a device index, fit for OpenController. In the
      // removed and button events it is the instance id.
      gEvents.push_back({ControllerEventType::Added, e.cdevice.which, 0});
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      gEvents.push_back({ControllerEventType::Removed, e.cdevice.which, 0});
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      gEvents.push_back({ControllerEventType::ButtonDown, e.cbutton.which, e.cbutton.button});
      return true;
    default:
      return false;
  }
}
}  // namespace detail

bool InitControllerLibrary() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;  // started once, stopped once
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void QuitControllerLibrary() {
  // Virtual pads go with the library that made them.
  while (!gVirtualPads.empty()) DetachVirtualPad(gVirtualPads.begin()->first);
  // Events still waiting name devices of the closed library, so they must not reach a later
  // session.
  gEvents.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerLibraryOpen() { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }

const char* LastInputError() { return SDL_GetError(); }

int JoystickCount() { return ControllerLibraryOpen() ? SDL_NumJoysticks() : 0; }

bool IsGameControllerDevice(int deviceIndex) {
  return ControllerLibraryOpen() && SDL_IsGameController(deviceIndex) == SDL_TRUE;
}

int32_t DeviceInstanceId(int deviceIndex) {
  return ControllerLibraryOpen() ? SDL_JoystickGetDeviceInstanceID(deviceIndex) : -1;
}

Controller* OpenController(int deviceIndex) {
  if (!ControllerLibraryOpen()) {
    // Sets SDL's error text, so that LastInputError has a reason for this failure too.
    SDL_SetError("Game controllers are not initialised");
    return nullptr;
  }
  return reinterpret_cast<Controller*>(SDL_GameControllerOpen(deviceIndex));
}

void CloseController(Controller* c) {
  if (c) SDL_GameControllerClose(Sdl(c));
}

bool ControllerAttached(Controller* c) {
  return c && SDL_GameControllerGetAttached(Sdl(c)) == SDL_TRUE;
}

int32_t ControllerInstanceId(Controller* c) {
  if (!c) return -1;
  SDL_Joystick* j = SDL_GameControllerGetJoystick(Sdl(c));
  return j ? SDL_JoystickInstanceID(j) : -1;
}

const char* ControllerName(Controller* c) {
  const char* name = c ? SDL_GameControllerName(Sdl(c)) : nullptr;
  // A missing handle or name becomes an empty string, so the result can be printed without a null
  // test.
  return name ? name : "";
}

const char* ControllerAxisText(int axis) {
  // The range is checked before the cast to SDL's enum. Null means that there is no such axis.
  if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return nullptr;
  return SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
}

const char* ControllerButtonText(int button) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return nullptr;
  return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

void UpdateControllers() {
  if (ControllerLibraryOpen()) SDL_GameControllerUpdate();
}

int16_t ControllerAxis(Controller* c, int axis) {
  if (!c || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return 0;
  return SDL_GameControllerGetAxis(Sdl(c), static_cast<SDL_GameControllerAxis>(axis));
}

bool ControllerButton(Controller* c, int button) {
  if (!c || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return false;
  return SDL_GameControllerGetButton(Sdl(c), static_cast<SDL_GameControllerButton>(button)) != 0;
}

bool RumbleController(Controller* c, uint16_t low, uint16_t high, uint32_t ms) {
  if (!c) {
    SDL_SetError("No controller");
    return false;
  }
  return SDL_GameControllerRumble(Sdl(c), low, high, ms) == 0;
}

uint32_t ControllerTicks() { return SDL_GetTicks(); }

bool PollControllerEvent(ControllerEvent* out) {
  // SDL's queue is read just when the own one is empty, so older events are handed out first.
  if (gEvents.empty() && ControllerLibraryOpen()) {
    // Without a window nobody else drains the queue: take the joystick and
    // controller events here, keeping the ones the game wants.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    // Takes up to 32 events at a time until none are left. The type range covers joystick and
    // controller events, and the rest, such as keys and window events, stay in SDL's queue.
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION,
                               SDL_CONTROLLERSENSORUPDATE)) > 0) {
      for (int i = 0; i < n; ++i) detail::QueueControllerEvent(events[i]);
    }
  }
  if (gEvents.empty()) return false;
  *out = gEvents.front();
  gEvents.pop_front();
  return true;
}

// Returns the new pad's instance id, or -1 on failure. As a game controller it has SDL's full set
// of axes and buttons; otherwise it is a plain joystick with 2 axes and 4 buttons.
int32_t AttachVirtualPad(bool gameController, const char* name) {
  if (!ControllerLibraryOpen()) return -1;
  auto pad = std::make_unique<VirtualPad>();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  if (gameController) {
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each axis: with SDL's 6 axes, (1 << 6) - 1 = 63 marks axes 0 to 5 as present.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  } else {
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
  }
  desc.name = name;
  desc.userdata = pad.get();
  desc.Rumble = OnVirtualRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return -1;
  // The joystick stays open for the pad's whole life, since axes and buttons are set through it.
  // If opening fails, the device just attached is removed again.
  pad->joystick = SDL_JoystickOpen(index);
  if (!pad->joystick) {
    SDL_JoystickDetachVirtual(index);
    return -1;
  }
  pad->gameController = gameController;
  const int32_t id = SDL_JoystickInstanceID(pad->joystick);
  // Must come before the triggers are set, because SetVirtualPadAxis finds the pad through this
  // map.
  gVirtualPads[id] = std::move(pad);
  if (gameController) {
    // Triggers at rest, as a real pad reports them.
    SetVirtualPadAxis(id, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    SetVirtualPadAxis(id, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  }
  return id;
}

bool DetachVirtualPad(int32_t instanceId) {
  auto it = gVirtualPads.find(instanceId);
  if (it == gVirtualPads.end()) return false;
  SDL_JoystickClose(it->second->joystick);
  gVirtualPads.erase(it);
  const int index = DeviceIndexOf(instanceId);
  // False also when the pad is already gone from SDL's device list; its record here has been
  // dropped either way.
  return index >= 0 && SDL_JoystickDetachVirtual(index) == 0;
}

bool SetVirtualPadAxis(int32_t instanceId, int axis, int16_t value) {
  VirtualPad* pad = FindPad(instanceId);
  if (!pad) return false;
  int raw = value;
  // A trigger's 0..32767 spans the whole raw axis of the device.
  if (pad->gameController &&
      (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) {
    // Trigger value 0 becomes raw -32768, while a stick's value passes unchanged.
    raw = TriggerRaw(value);
  }
  return SDL_JoystickSetVirtualAxis(pad->joystick, axis, static_cast<Sint16>(raw)) == 0;
}

bool SetVirtualPadButton(int32_t instanceId, int button, bool pressed) {
  VirtualPad* pad = FindPad(instanceId);
  return pad && SDL_JoystickSetVirtualButton(pad->joystick, button, pressed ? 1 : 0) == 0;
}

// Each output may be null. The count tells a repeated rumble of equal strength from no new one.
bool VirtualPadRumble(int32_t instanceId, uint16_t* low, uint16_t* high, int* count) {
  VirtualPad* pad = FindPad(instanceId);
  if (!pad) return false;
  if (low) *low = pad->low;
  if (high) *high = pad->high;
  if (count) *count = pad->rumbles;
  return true;
}

}  // namespace plat
