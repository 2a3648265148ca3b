/*
 * Checks the key bindings on their way between the keysets of MenuScreens, the player seats and
 * the saved options record. SetDefaultKeys fills the keysets, ApplyKeysets and CopyKeysetBindings
 * carry them to the seats, and StoreKeysets and RestoreKeysets move them to and from raw bytes.
 * Keyset entries and seat actions are numbered differently, so the copies go through
 * KeysetEntryToSeatAction. The last test runs the chain from default keys to polled seat actions
 * with simulated input.
 */
#include "options/controls/Keyset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/GameControllers.h"
#include "engine/Input.h"
#include "engine/PlayerSeat.h"
#include "platform/Controller.h"
#include "options/MenuScreens.h"
#include "tumblix/Arena.h"
#include "tests/TestArena.h"

namespace {
namespace PEXMORA_UNITY_ID {

constexpr uint32_t K = BindingDeviceKeyboard, C = BindingDeviceController, M = BindingDeviceMouse;

// The size is 4 bytes of style plus 9 entries of 3 alternates of 16 bytes: 4 + 432 = 436. Keysets
// are stored as raw bytes, so a changed field order or size would make existing records
// unreadable.
TEST(KeysetLayout, RecordOf436BytesWithEntriesAtTheirOffsets) {
  EXPECT_EQ(sizeof(Keyset), 436u);
  EXPECT_EQ(offsetof(Keyset, style), 0u);
  for (int e = 0; e < 9; ++e) {
    for (int a = 0; a < 3; ++a) {
      Keyset k{};
      const auto at = reinterpret_cast<const char*>(&k.entries[e][a]) - reinterpret_cast<const char*>(&k);
      // One entry spans 3 * 16 = 48 bytes. Entry 2, alternate 1 lies at 4 + 96 + 16 = 116.
      EXPECT_EQ(at, 4 + 48 * e + 16 * a);
    }
  }
  EXPECT_EQ(sizeof(Binding), 16u);
  EXPECT_EQ(offsetof(Binding, code), 0u);
  EXPECT_EQ(offsetof(Binding, device), 4u);
  EXPECT_EQ(offsetof(Binding, slot), 8u);
  EXPECT_EQ(offsetof(Binding, extra), 12u);
}

TEST(KeysetLayout, EntriesFeedTheirSeatActions) {
  const int expected[9] = {SeatSpin, SeatDrop, SeatMoveLeft, SeatMoveRight, SeatSwap,
                           SeatMorph, SeatInstantDrop, 7, 8};
  for (int e = 0; e < 9; ++e) EXPECT_EQ(KeysetEntryToSeatAction(e), expected[e]);
  // The neighbours on both sides of 0..8 give -1, which callers must not use as an index.
  EXPECT_EQ(KeysetEntryToSeatAction(-1), -1);
  EXPECT_EQ(KeysetEntryToSeatAction(9), -1);
}

// Gives the screens two separate sets of four seats, one through playerControls and one through
// inlineSeats, so a test can see whether both were written. The fixture owns the seats and the
// arena; the screens only point to them.
class KeysetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    screens_ = std::make_unique<MenuScreens>();
    arena_ = MakeTestArena();
    screens_->arena = arena_.get();
    for (int i = 0; i < 4; ++i) screens_->playerControls[i] = &seats_[i];
    screens_->inlineSeats = inline_;
  }
  std::unique_ptr<MenuScreens> screens_;
  TestArena arena_;
  PlayerSeat seats_[4];
  PlayerSeat inline_[4];
};

TEST(MenuScreensObject, ConstructedDefaults) {
  MenuScreens s;
  EXPECT_EQ(s.optionsReturnScreen, 2);
  EXPECT_EQ(s.optionsArenaOrigin[0], 510);
  EXPECT_EQ(s.optionsArenaOrigin[1], 20);
  EXPECT_EQ(s.captureColumn, -1);
  EXPECT_EQ(s.captureRow, 0);
  EXPECT_EQ(s.captureMode, 0);
  EXPECT_EQ(s.hoveredPlayerBox, -1);
  EXPECT_EQ(s.fontRebuildPending, 1u);
  for (uint32_t f : s.gOptionGroupSelected) EXPECT_EQ(f, 0u);
  EXPECT_EQ(s.previewShapesState, 0);
  EXPECT_EQ(s.previewShapeSelected, 0);
  // The short names, 50 bytes apart: the Spindrel modes first.
  const char* spindrel[6] = {"beginner", "clean up", "upto2", "spindrel", "the masters", "time bandits"};
  // The names lie in one block at a fixed step of 50 bytes, so name 3 starts at byte 150. Reading
  // them as strings also needs each to end within its field.
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(reinterpret_cast<const char*>(s.gameTypeShortNames) + 50 * i, spindrel[i]);
  const Keyset blank{};
  // A byte comparison works because a Keyset is 4 + 432 bytes with no padding, so no stray bytes
  // can differ.
  for (const Keyset& k : s.keysets) EXPECT_EQ(0, std::memcmp(&k, &blank, sizeof k));
}

TEST_F(KeysetFixture, DefaultKeys) {
  // A binding left from before in alternate 1 and in the morph entry stays.
  screens_->keysets[0].entries[0][1] = Binding{44, K, 0, 0};
  screens_->keysets[3].entries[KeysetMorph][0] = Binding{45, K, 0, 0};
  // This flag is set beforehand and expected again in the row for keyset 1, which shows that the
  // defaults leave it alone.
  screens_->keysets[1].entries[KeysetSpin][0].extra = 1;
  screens_->SetDefaultKeys();
  // The five bindings are alternate 0 of entries 0 to 4. Keyset 11 is expected to equal keyset 0,
  // and keyset 12 to equal keyset 3.
  struct Row {
    int keyset;
    uint32_t style;
    Binding b[5];  // "Spin", "Drop", "Move Left", "Move Rigt", "Swap"
  } rows[] = {
      {0, 0, {{200, K, 0, 0}, {208, K, 0, 0}, {203, K, 0, 0}, {205, K, 0, 0}, {57, K, 0, 0}}},
      {1, 2, {{-16, C, 0, 1}, {16, C, 0, 0}, {-15, C, 0, 0}, {15, C, 0, 0}, {1, C, 0, 0}}},
      {2, 1, {{1, M, 0, 0}, {0, M, 0, 0}, {-15, M, 0, 0}, {15, M, 0, 0}, {156, K, 0, 0}}},
      {3, 3, {{17, K, 0, 0}, {31, K, 0, 0}, {30, K, 0, 0}, {32, K, 0, 0}, {42, K, 0, 0}}},
      {11, 0, {{200, K, 0, 0}, {208, K, 0, 0}, {203, K, 0, 0}, {205, K, 0, 0}, {57, K, 0, 0}}},
      {12, 3, {{17, K, 0, 0}, {31, K, 0, 0}, {30, K, 0, 0}, {32, K, 0, 0}, {42, K, 0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.keyset);
    const Keyset& k = screens_->keysets[r.keyset];
    EXPECT_EQ(k.style, r.style);
    for (int e = 0; e < 5; ++e) {
      EXPECT_EQ(k.entries[e][0].code, r.b[e].code) << e;
      EXPECT_EQ(k.entries[e][0].device, r.b[e].device) << e;
      EXPECT_EQ(k.entries[e][0].slot, r.b[e].slot) << e;
      EXPECT_EQ(k.entries[e][0].extra, r.b[e].extra) << e;  // the flag word is not written
    }
  }
  EXPECT_EQ(screens_->keysets[0].entries[0][1].code, 44);
  EXPECT_EQ(screens_->keysets[3].entries[KeysetMorph][0].code, 45);
  // Keysets 4 to 10 get no defaults and must still be zero from construction.
  for (int unused = 4; unused <= 10; ++unused) {
    const Keyset blank{};
    EXPECT_EQ(0, std::memcmp(&screens_->keysets[unused], &blank, sizeof blank)) << unused;
  }
}

TEST_F(KeysetFixture, CopyMapsEntriesOntoSeatActionsBothWaysWithoutTheFlagWord) {
  Keyset k{};
  for (int e = 0; e < 9; ++e) {
    // The code names its own place: 100 + 10 * entry + alternate, so entry 3, alternate 2 is 132.
    // A binding that lands in the wrong cell is recognised by its number.
    for (int a = 0; a < 3; ++a) k.entries[e][a] = Binding{100 + 10 * e + a, K, a, 7};
  }
  PlayerSeat& seat = seats_[2];
  seat.bindings[SeatSpin][0].extra = 3;
  // The last argument is the direction: 0 copies from the keyset to the seat, 1 from the seat to
  // the keyset.
  screens_->CopyKeysetBindings(&k, 2, 0);
  for (int e = 0; e < 9; ++e) {
    const int s = KeysetEntryToSeatAction(e);
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(seat.bindings[s][a].code, 100 + 10 * e + a);
      EXPECT_EQ(seat.bindings[s][a].device, K);
      EXPECT_EQ(seat.bindings[s][a].slot, a);
    }
  }
  // The keyset holds 7 in this word and the seat held 3, so a 7 here would mean the flag was
  // copied along.
  EXPECT_EQ(seat.bindings[SeatSpin][0].extra, 3);  // not carried
  EXPECT_EQ(seat.bindings[SeatMoveRight][1].extra, 0);

  // Capturing the seat back and applying it again leaves the seat as it was.
  const PlayerSeat before = seat;
  Keyset captured{};
  screens_->CopyKeysetBindings(&captured, 2, 1);
  EXPECT_EQ(captured.entries[KeysetMoveRight][2].code, 132);
  EXPECT_EQ(captured.entries[KeysetMoveRight][2].extra, 0);
  screens_->CopyKeysetBindings(&captured, 2, 0);
  // The comparison covers the flag words as well. The captured keyset has 0 in them, so the seat's
  // 3 survives only because neither direction writes that word.
  EXPECT_EQ(0, std::memcmp(seat.bindings, before.bindings, sizeof seat.bindings));

  // Players outside 0..3 and missing seats are left alone.
  EXPECT_EQ(screens_->CopyKeysetBindings(&k, 4, 0), 0);
  // Each refused call returns 0: a player past the last seat, no keyset, and a seat pointer that
  // is null.
  EXPECT_EQ(screens_->CopyKeysetBindings(nullptr, 0, 0), 0);
  screens_->playerControls[1] = nullptr;
  EXPECT_EQ(screens_->CopyKeysetBindings(&k, 1, 0), 0);
}

// Unlike CopyKeysetBindings, applying carries the flag word too. It overwrites the seat with the
// keyset's unset entries as well, so an action without a key in the keyset loses the one the seat
// had.
TEST_F(KeysetFixture, ApplyFillsBothSeatsOfEachHumanPlayerWithWholeBindings) {
  screens_->SetDefaultKeys();
  screens_->keysets[1].entries[KeysetSwap][0].extra = 1;  // carried whole
  screens_->keysets[0].entries[7][0] = Binding{99, K, 0, 0};  // the reserved entry is skipped
  // Two human seats mean players 0 and 1, which take keysets 0 and 1.
  arena_->settings->humanSeats = 2;
  screens_->ApplyKeysets();
  for (PlayerSeat* seat : {&seats_[1], &inline_[1]}) {
    EXPECT_EQ(seat->bindings[SeatSpin][0].code, -16);
    EXPECT_EQ(seat->bindings[SeatSpin][0].device, C);
    EXPECT_EQ(seat->bindings[SeatSwap][0].extra, 1);
    // "Morph" and "Instant Drop" have no default: applying clears them.
    EXPECT_EQ(seat->bindings[SeatMorph][0].device, 0u);
    EXPECT_EQ(seat->bindings[SeatInstantDrop][0].code, 0);
  }
  EXPECT_EQ(seats_[0].bindings[SeatSpin][0].code, 200);
  EXPECT_NE(seats_[0].bindings[7][0].code, 99);
  // Player 2 is not a human seat: untouched (its constructor's keys stay).
  EXPECT_EQ(0, std::memcmp(seats_[2].bindings, PlayerSeat().bindings, sizeof seats_[2].bindings));

  arena_->settings->humanSeats = 0;
  seats_[0].bindings[SeatSpin][0].code = 5;
  screens_->ApplyKeysets();
  // The keyset still holds 200 for this action, so a 5 that survives shows that no seat was
  // written.
  EXPECT_EQ(seats_[0].bindings[SeatSpin][0].code, 5);
}

TEST_F(KeysetFixture, RumbleSlotIsTheControllerTheBindingsNameMost) {
  // The slot is chosen by counting controller bindings per slot. In the second case three keys
  // with slot 0 count for nothing, and the single controller binding on slot 3 decides.
  struct Case {
    std::vector<Binding> bindings;  // placed in entries 0.. of alternate 0
    int expectedSlot;
  } cases[] = {
      // Seven controller bindings on slot 2 and nothing else: slot 2, not
      // the slot 0 of the seventeen unset bindings.
      {std::vector<Binding>(7, Binding{3, C, 2, 0}), 2},
      // Keys carry slot 0 but name no controller.
      {{{200, K, 0, 0}, {201, K, 0, 0}, {202, K, 0, 0}, {1, C, 3, 0}}, 3},
      // Equal counts: the lower slot.
      {{{1, C, 3, 0}, {2, C, 1, 0}}, 1},
      // A slot word out of range from a damaged file counts for nothing.
      {{{1, C, 77, 0}, {2, C, -4, 0}, {3, C, 1, 0}}, 1},
      {{}, 0},
  };
  arena_->settings->humanSeats = 1;
  for (const Case& c : cases) {
    screens_->keysets[0] = Keyset{};
    for (size_t e = 0; e < c.bindings.size(); ++e) screens_->keysets[0].entries[e][0] = c.bindings[e];
    // -1 is not an expected result, so even the case that ends on slot 0 proves the slot was
    // written and not just left over.
    seats_[0].controllerSlot = -1;
    screens_->ApplyKeysets();
    EXPECT_EQ(seats_[0].controllerSlot, c.expectedSlot);
    EXPECT_EQ(inline_[0].controllerSlot, c.expectedSlot);
  }
}

TEST_F(KeysetFixture, StoredKeysetsRoundTripAtTheirRecordOffsets) {
  screens_->SetDefaultKeys();
  std::vector<uint8_t> record(243408, 0xEE);
  screens_->StoreKeysets(record.data(), record.size());
  const int stored[6] = {0, 1, 2, 3, 11, 12};
  // The six stored keysets are packed one after another from byte 4 in steps of 436. Keyset 11
  // comes right after keyset 3, at 4 + 4 * 436 = 1748, so a keyset's number is not its position in
  // the record.
  const size_t offsets[6] = {4, 440, 876, 1312, 1748, 2184};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(0, std::memcmp(record.data() + offsets[i], &screens_->keysets[stored[i]], 436)) << i;
  }
  EXPECT_EQ(record[0], 0xEE);
  // The last keyset ends at 2184 + 436 = 2620. The fill byte there and at byte 0 shows that the
  // store stays within its own range.
  EXPECT_EQ(record[2184 + 436], 0xEE);

  MenuScreens other;
  // A fresh object has blank keysets, so a match can only come from the record.
  other.RestoreKeysets(record.data(), record.size());
  for (int i : stored) {
    EXPECT_EQ(0, std::memcmp(&other.keysets[i], &screens_->keysets[i], sizeof(Keyset))) << i;
  }
}

// One bad binding is cleared by itself and its neighbours are kept, so a damaged record costs
// single keys and not the whole keyset. A style out of range falls back to 0.
TEST_F(KeysetFixture, RestoredBindingsAreCheckedOneByOne) {
  std::vector<uint8_t> record(4000, 0);
  Keyset k{};
  k.style = 9;
  k.entries[0][0] = Binding{200, K, 0, 0};          // kept
  k.entries[0][1] = Binding{5000, K, 0, 0};         // no such key
  k.entries[1][0] = Binding{16, C, 2, 1};           // kept, flag and all
  k.entries[1][1] = Binding{16, C, 9, 0};           // no such controller slot
  k.entries[1][2] = Binding{-40, C, 0, 0};          // no such controller code
  k.entries[2][0] = Binding{2, M, 0, 0};            // kept
  k.entries[2][1] = Binding{7, M, 0, 0};            // no such mouse input
  k.entries[2][2] = Binding{3, 77, 0, 0};           // no such device
  k.entries[3][0] = Binding{116, C, 1, 0};          // a further button: kept
  k.entries[3][1] = Binding{0, 0, 3, 0};            // unset with a stray slot: kept, never active
  // Byte 4 is where keyset 0 begins. The rest of the record is zero, which reads as blank keysets.
  std::memcpy(record.data() + 4, &k, sizeof k);
  MenuScreens s;
  s.RestoreKeysets(record.data(), record.size());
  const Keyset& r = s.keysets[0];
  EXPECT_EQ(r.style, 0u);
  EXPECT_EQ(r.entries[0][0].code, 200);
  EXPECT_EQ(r.entries[1][0].extra, 1);
  EXPECT_EQ(r.entries[2][0].code, 2);
  EXPECT_EQ(r.entries[3][0].code, 116);
  // These are the cells marked above as having no such key, slot, code, input or device. Code,
  // device and slot must all be zeroed, because a leftover code or slot would make a half-valid
  // binding.
  for (auto [e, a] : {std::pair{0, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
    EXPECT_EQ(r.entries[e][a].code, 0) << e << a;
    EXPECT_EQ(r.entries[e][a].device, 0u) << e << a;
    EXPECT_EQ(r.entries[e][a].slot, 0) << e << a;
  }
  // The record stops inside keyset 3: keysets 3, 11 and 12 keep what they had.
  s.keysets[3].style = 2;
  s.keysets[12].style = 3;
  // Keyset 3 starts at 1312 and needs 436 bytes, but the given length leaves 100. A keyset that
  // does not fit completely is not read, even though the buffer itself goes on.
  s.RestoreKeysets(record.data(), 1312 + 100);
  EXPECT_EQ(s.keysets[3].style, 2u);
  EXPECT_EQ(s.keysets[12].style, 3u);
  // The length claims data although the pointer is null, so the pointer has to be checked by
  // itself; the test passes if the call returns.
  s.RestoreKeysets(nullptr, 100000);  // nothing to read
}

TEST_F(KeysetFixture, TheFourDefaultKeysetsDriveTheFourSeats) {
  ASSERT_EQ(InitGameControllers(), 1);
  const int32_t pad = plat::AttachVirtualPad(true, "Pad");
  // The pad is attached after the controllers are initialised and before they are opened, so that
  // it takes slot 0, the slot the default controller bindings name.
  OpenGameControllers();
  ASSERT_NE(gPadControllers[0], nullptr);
  screens_->SetDefaultKeys();
  arena_->settings->humanSeats = 4;
  screens_->ApplyKeysets();
  for (int i = 0; i < 4; ++i) {
    seats_[i].index = static_cast<uint32_t>(i);
    seats_[i].active = 1;
  }
  // Polls the four seats against the same input state, as one frame.
  auto poll = [&] {
    for (PlayerSeat& seat : seats_) seat.PollActions();
  };
  std::memset(gKeyState, 0, sizeof gKeyState);
  std::memset(gMouseButtons, 0, 4);
  gMouseState.x = gMouseState.y = 0;

  // The four spins use four different sources at once, so a seat that reads another player's
  // keyset would miss its own spin or show another action.
  gKeyState[200] = 0x80;  // up arrow: player 1 spins
  gKeyState[17] = 0x80;   // W: player 4 spins
  gMouseButtons[1] = 0x80;  // right button: player 3 spins
  plat::SetVirtualPadAxis(pad, 1, -20000);  // left stick up: player 2 spins
  poll();
  for (const PlayerSeat& seat : seats_) {
    EXPECT_EQ(seat.spin, 1u) << seat.index;
    EXPECT_EQ(seat.drop, 0u) << seat.index;
  }
  EXPECT_EQ(seats_[1].controllerSlot, 0);

  // The spin inputs are released before the next poll; otherwise the check that nobody spins at
  // the end would fail.
  std::memset(gKeyState, 0, sizeof gKeyState);
  gMouseButtons[1] = 0;
  plat::SetVirtualPadAxis(pad, 1, 0);
  gKeyState[205] = 0x80;  // right arrow
  gKeyState[30] = 0x80;   // A
  // A negative x is movement to the left, which matches code -15 in the mouse keyset of player 3.
  gMouseState.x = -30;    // mouse moved left
  plat::SetVirtualPadAxis(pad, 0, 20000);  // left stick right
  poll();
  EXPECT_EQ(seats_[0].moveRight, 1u);
  EXPECT_EQ(seats_[1].moveRight, 1u);
  EXPECT_EQ(seats_[2].moveLeft, 1u);
  EXPECT_EQ(seats_[3].moveLeft, 1u);
  for (const PlayerSeat& seat : seats_) EXPECT_EQ(seat.spin, 0u);

  // The key and mouse state is global, and this fixture has no TearDown to clear it for the tests
  // that follow.
  std::memset(gKeyState, 0, sizeof gKeyState);
  gMouseState.x = 0;
  plat::DetachVirtualPad(pad);
  ShutdownGameControllers();
}

}  // namespace PEXMORA_UNITY_ID
}  // namespace
