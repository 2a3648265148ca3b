/*
 * Checks the plat input layer without real devices: the table from USB key codes to key codes, the
 * scaling of joystick axes, keyboard and mouse state fed in by injection, virtual pads and the
 * clipboard. Injected input and attached pads belong to the whole process, so two fixtures clear
 * them after their tests and keep one test's input out of the next. The failure tests fill the
 * caller's record with junk before a read, so the zeros they find must have been written by the
 * read itself. They also count on running headless, with no device to open.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Clipboard.h"
#include "platform/Controller.h"

namespace {
namespace PEXMORA_UNITY_ID {

// The system reports keys by USB usage code (the position on the keyboard).
enum Usb : int {
  // A plain enum, so the values pass as int to ScancodeToKeyCode. The numbers matter beyond the
  // names: the duplicate check walks from UsbA (4) to UsbKpPeriod (99), which leaves out the
  // modifiers at 224 to 230.
  UsbA = 4, UsbL = 15, UsbM = 16, UsbN = 17, UsbP = 19, UsbQ = 20, UsbS = 22, UsbV = 25,
  UsbW = 26, UsbY = 28, UsbZ = 29, UsbB = 5, Usb1 = 30, Usb0 = 39, UsbReturn = 40,
  UsbEscape = 41, UsbBackspace = 42, UsbSpace = 44, UsbMinus = 45, UsbEquals = 46,
  UsbLeftBracket = 47, UsbRightBracket = 48, UsbBackslash = 49, UsbNonUsHash = 50,
  UsbSemicolon = 51, UsbApostrophe = 52, UsbGrave = 53, UsbComma = 54, UsbPeriod = 55,
  UsbSlash = 56, UsbF1 = 58, UsbF10 = 67, UsbF11 = 68, UsbF12 = 69, UsbHome = 74,
  UsbDelete = 76, UsbRight = 79, UsbLeft = 80, UsbDown = 81, UsbUp = 82, UsbKpEnter = 88,
  UsbKp5 = 93, UsbKpPeriod = 99, UsbLCtrl = 224, UsbLShift = 225, UsbLAlt = 226,
  // UsbCodeCount is no key; the tests use it as the first code past the end of the range.
  UsbRCtrl = 228, UsbRShift = 229, UsbRAlt = 230, UsbCodeCount = 512,
};

struct KeyCase {
  int usb;
  // Also the index into the 256 bytes ReadKeys fills: UsbUp gives 0xC8, the entry the injection
  // test sets and reads. Twin keys differ by 0x80, as Enter 0x1C and keypad Enter 0x9C.
  uint8_t dik;
};

// Every key the game reads by code: modifiers, arrows, Esc, Enter, the text
// keys, the hotkey letters, the function keys and keypad 5.
const KeyCase kKeyCases[] = {
    {UsbEscape, 0x01},     {Usb1, 0x02},           {Usb0, 0x0B},          {UsbMinus, 0x0C},
    {UsbEquals, 0x0D},     {UsbBackspace, 0x0E},   {UsbQ, 0x10},          {UsbW, 0x11},
    {UsbY, 0x15},          {UsbP, 0x19},           {UsbLeftBracket, 0x1A}, {UsbRightBracket, 0x1B},
    {UsbReturn, 0x1C},     {UsbLCtrl, 0x1D},       {UsbA, 0x1E},          {UsbS, 0x1F},
    {UsbL, 0x26},          {UsbSemicolon, 0x27},   {UsbApostrophe, 0x28}, {UsbGrave, 0x29},
    {UsbLShift, 0x2A},     {UsbBackslash, 0x2B},   {UsbZ, 0x2C},          {UsbV, 0x2F},
    {UsbB, 0x30},          {UsbN, 0x31},           {UsbM, 0x32},          {UsbComma, 0x33},
    {UsbPeriod, 0x34},     {UsbSlash, 0x35},       {UsbRShift, 0x36},     {UsbLAlt, 0x38},
    {UsbSpace, 0x39},      {UsbF1, 0x3B},          {UsbF10, 0x44},        {UsbKp5, 0x4C},
    {UsbF11, 0x57},        {UsbF12, 0x58},         {UsbKpEnter, 0x9C},    {UsbRCtrl, 0x9D},
    {UsbRAlt, 0xB8},       {UsbHome, 0xC7},        {UsbUp, 0xC8},         {UsbLeft, 0xCB},
    {UsbRight, 0xCD},      {UsbDown, 0xD0},        {UsbDelete, 0xD3},
};

TEST(ScancodeTable, MapsEveryKeyTheGameReadsByPosition) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(plat::ScancodeToKeyCode(c.usb), c.dik) << "usb code " << c.usb;
  }
}

// 0 means "no key", so neither a negative code nor one beyond the table may give anything else.
TEST(ScancodeTable, UnknownAndOutOfRangeCodesGiveNoKey) {
  EXPECT_EQ(plat::ScancodeToKeyCode(0), 0);
  EXPECT_EQ(plat::ScancodeToKeyCode(-1), 0);
  EXPECT_EQ(plat::ScancodeToKeyCode(UsbCodeCount), 0);
  EXPECT_EQ(plat::ScancodeToKeyCode(100000), 0);
}

TEST(ScancodeTable, NoTwoKeysOfTheMainBlockShareACode) {
  int seen[256] = {};
  for (int sc = UsbA; sc <= UsbKpPeriod; ++sc) {
    if (sc == UsbNonUsHash) continue;  // the ISO key beside Enter doubles backslash
    const uint8_t code = plat::ScancodeToKeyCode(sc);
    // Many codes may share 0, since it stands for no key; only real key codes have to be unique.
    if (code) {
      // The count is compared before it goes up, so the first use of a code sees 0 and a second
      // sees 1 and fails.
      EXPECT_EQ(seen[code]++, 0) << "code " << int(code);
    }
  }
}

// The dead zone is in ten-thousandths of the way from centre to edge: 1000 is a tenth, about 3276
// raw steps. Past it the output starts again from the centre value, so raw 16384 gives (0.5 - 0.1)
// / 0.9 * 256, rounded to 114, where a plain cut would jump.
struct AxisCase {
  int raw, min, max, deadZone, expected;
};

TEST(JoystickScaling, RangeAndDeadZone) {
  const AxisCase cases[] = {
      {0, -256, 256, 1000, 0},         // centre
      {32767, -256, 256, 1000, 256},   // full right
      {-32768, -256, 256, 1000, -256}, // full left
      {3276, -256, 256, 1000, 0},      // inside the tenth of the range
      {-3276, -256, 256, 1000, 0},
      {16384, -256, 256, 0, 128},      // no dead zone: linear
      {16384, -256, 256, 1000, 114},   // half way, ramped from the dead zone's edge
      {32767, 0, 65535, 0, 65535},     // DirectInput's default range
      {-32768, 0, 65535, 0, 0},
      {20000, -256, 256, 10000, 0},    // all dead zone
      {20000, -256, 256, -5, 156},     // a negative dead zone counts as none
  };
  for (const AxisCase& c : cases) {
    EXPECT_EQ(plat::ScaleJoystickAxis(c.raw, c.min, c.max, c.deadZone), c.expected)
        << c.raw << " in " << c.min << ".." << c.max << " dz " << c.deadZone;
  }
}

// TearDown runs even when an ASSERT ends a test early, so injected state can't reach the headless
// test, which needs there to be none.
class InjectedInput : public ::testing::Test {
 protected:
  void TearDown() override { plat::EndInputInjection(); }
};

TEST_F(InjectedInput, HeadlessWithoutInjectionThereIsNoDeviceAndTheStateIsZero) {
  uint8_t keys[256];
  std::memset(keys, 0xAA, sizeof keys);
  EXPECT_FALSE(plat::OpenKeyboard());
  EXPECT_FALSE(plat::ReadKeys(keys));
  for (uint8_t k : keys) ASSERT_EQ(k, 0);
  plat::MouseState m;
  std::memset(&m, 0xAA, sizeof m);
  EXPECT_FALSE(plat::ReadMouse(&m));
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.buttons[0], 0);
}

TEST_F(InjectedInput, InjectedKeysAreReportedUntilTheInjectionEnds) {
  uint8_t state[256] = {};
  state[0xC8] = plat::kHeld;
  plat::InjectKeys(state);
  EXPECT_TRUE(plat::OpenKeyboard());
  uint8_t keys[256];
  ASSERT_TRUE(plat::ReadKeys(keys));
  // The second read shows that keys stay held from read to read, unlike mouse motion.
  ASSERT_TRUE(plat::ReadKeys(keys));
  EXPECT_EQ(keys[0xC8], plat::kHeld);
  plat::EndInputInjection();
  EXPECT_FALSE(plat::ReadKeys(keys));
  // The same buffer held the key a moment ago, so a failed read has to clear it and not just
  // return false.
  EXPECT_EQ(keys[0xC8], 0);
}

TEST_F(InjectedInput, MouseMotionIsRelativeAndButtonsStay) {
  const uint8_t left[4] = {plat::kHeld, 0, 0, 0};
  plat::InjectMouse(30, -10, 0, left);
  // Null buttons leave the earlier ones as they were, so the left button is still held below. The
  // motion sums to 30 + 31 = 61 and -10 + 0 = -10.
  plat::InjectMouse(31, 0, 240, nullptr);  // adds up until the next read
  plat::MouseState m;
  ASSERT_TRUE(plat::ReadMouse(&m));
  EXPECT_EQ(m.x, 61);
  EXPECT_EQ(m.y, -10);
  EXPECT_EQ(m.wheel, 240);
  EXPECT_EQ(m.buttons[0], plat::kHeld);
  // A read uses up the motion and the wheel but not the buttons.
  ASSERT_TRUE(plat::ReadMouse(&m));  // no motion in between
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.wheel, 0);
  EXPECT_EQ(m.buttons[0], plat::kHeld);
}

TEST(JoystickDevice, NoJoystickGivesFailureAndZeroState) {
  EXPECT_FALSE(plat::OpenJoystick(-256, 256, -256, 256, 1000));
  plat::JoystickState s;
  std::memset(&s, 0x55, sizeof s);
  EXPECT_FALSE(plat::ReadJoystick(&s));
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.buttons[31], 0);
}

// If SetUp fails, the test body is skipped but TearDown still runs. CloseJoystick must therefore
// put up with no open joystick, or one the test has closed already, and it comes before the
// library is shut down.
class VirtualPads : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(plat::InitControllerLibrary()) << plat::LastInputError(); }
  void TearDown() override {
    plat::CloseJoystick();
    plat::QuitControllerLibrary();
  }
};

TEST_F(VirtualPads, FirstJoystickIsScaledAndPackedAsTheRecordLaysItOut) {
  const int32_t id = plat::AttachVirtualPad(false, "Stick");
  ASSERT_GE(id, 0);
  ASSERT_TRUE(plat::OpenJoystick(-256, 256, -256, 256, 1000));
  plat::SetVirtualPadAxis(id, 0, 32767);
  // 2000 of 32767 is about 6 percent, below the 10 percent dead zone, so y reads 0.
  plat::SetVirtualPadAxis(id, 1, 2000);  // inside the dead zone
  plat::SetVirtualPadButton(id, 2, true);
  plat::JoystickState s{};
  ASSERT_TRUE(plat::ReadJoystick(&s));
  EXPECT_EQ(s.x, 256);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.buttons[2], plat::kHeld);
  EXPECT_EQ(s.buttons[0], 0);
  // All bits set is DirectInput's value for a centred hat; the test never moves one.
  EXPECT_EQ(s.pov[0], 0xFFFFFFFFu);
  plat::CloseJoystick();
  EXPECT_TRUE(plat::DetachVirtualPad(id));
}

TEST_F(VirtualPads, GameControllerReadsAxesButtonsAndRumbles) {
  const int32_t id = plat::AttachVirtualPad(true, "Pad");
  ASSERT_GE(id, 0);
  // Index 0 below is the attached pad only if no other joystick is connected.
  ASSERT_EQ(plat::JoystickCount(), 1);
  ASSERT_TRUE(plat::IsGameControllerDevice(0));
  plat::Controller* c = plat::OpenController(0);
  ASSERT_NE(c, nullptr) << plat::LastInputError();
  // Devices are opened by index but known afterwards by instance id, the number AttachVirtualPad
  // returned.
  EXPECT_EQ(plat::ControllerInstanceId(c), id);
  EXPECT_STREQ(plat::ControllerName(c), "Pad");
  plat::SetVirtualPadAxis(id, 5, 9000);
  plat::SetVirtualPadButton(id, 14, true);
  // Brings the values set on the pad into the controller's state before they are read. Axes come
  // back unscaled here: 9000 stays 9000.
  plat::UpdateControllers();
  EXPECT_EQ(plat::ControllerAxis(c, 5), 9000);
  EXPECT_TRUE(plat::ControllerButton(c, 14));
  EXPECT_FALSE(plat::ControllerButton(c, 0));
  EXPECT_FALSE(plat::ControllerButton(c, -20));  // names no button
  EXPECT_EQ(plat::ControllerAxis(c, 99), 0);
  EXPECT_TRUE(plat::RumbleController(c, 16383, 16383, 300));
  uint16_t low = 0, high = 0;
  int count = 0;
  ASSERT_TRUE(plat::VirtualPadRumble(id, &low, &high, &count));
  EXPECT_EQ(low, 16383);
  EXPECT_EQ(high, 16383);
  EXPECT_EQ(count, 1);
  // The fixture closes only the joystick, so a test that opens a controller closes it itself.
  plat::CloseController(c);
}

TEST_F(VirtualPads, PlainJoystickIsNotAGameController) {
  ASSERT_GE(plat::AttachVirtualPad(false, "Wheel"), 0);
  EXPECT_FALSE(plat::IsGameControllerDevice(0));
}

TEST_F(VirtualPads, HotPlugArrivesAsEvents) {
  plat::ControllerEvent e;
  // Empties the queue first, so that the next event polled is the one from this attach.
  while (plat::PollControllerEvent(&e)) {
  }
  const int32_t id = plat::AttachVirtualPad(true, "Pad");
  ASSERT_GE(id, 0);
  ASSERT_TRUE(plat::PollControllerEvent(&e));
  EXPECT_EQ(e.type, plat::ControllerEventType::Added);
  EXPECT_EQ(e.which, 0);  // device index
  ASSERT_TRUE(plat::DetachVirtualPad(id));
  bool removed = false;
  // Other events may come before the removal, so up to eight are looked through. Removed carries
  // the instance id in which, where Added carries the device index.
  for (int i = 0; i < 8 && plat::PollControllerEvent(&e); ++i) {
    if (e.type == plat::ControllerEventType::Removed && e.which == id) removed = true;
  }
  EXPECT_TRUE(removed);
}

TEST(Clipboard, HeadlessKeepsItsOwnWindows1252Text) {
  std::string text;
  // A lone 0xE9 byte is not valid UTF-8, so getting it back unchanged shows the text is kept as
  // single bytes.
  ASSERT_TRUE(plat::SetClipboardText("caf\xE9"));
  ASSERT_TRUE(plat::GetClipboardText(&text));
  EXPECT_EQ(text, "caf\xE9");
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
