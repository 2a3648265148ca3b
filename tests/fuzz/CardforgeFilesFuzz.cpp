// Cardforge games (".cgm") and saved tables (".sav") as the player reads
// them: a game loaded and, when taken, started and dealt to the end; a save
// loaded over a dealt game. Both files are large, so the input is a byte
// choosing the kind, then an edit (fuzz::EditedFile) of a good file: a game
// of a deck and three stacks, or the save of that game once dealt. A game
// taken has its counts in range and its texts ended; a save taken leaves
// every stack with 0..416 cards of ids 0..51.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/FrameTiming.h"
#include "platform/Random.h"
#include "tablegames/CardTable.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/cardforge/CardforgeSave.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::unique_ptr<CardGameDefinition> GoodGame() {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  std::strcpy(d->title, "Fuzz");
  const int places[3][3] = {{20, 20, 0}, {200, 200, 5}, {400, 200, 3}};
  for (int i = 0; i < 3; ++i) {
    CardforgeStackRecord& r = d->stacks[i];
    r.x = places[i][0];
    r.y = places[i][1];
    r.numCards = places[i][2];
    r.stackType = i == 0 ? kStackDeck : kStackRegular;
    r.fanStepY = 10;
  }
  d->stackCount = 3;
  return d;
}

// The game dealt on the one card table, as the player starts it.
void Deal(CardTable& t, const CardGameDefinition& game) {
  t.Moving().count = 0;
  t.ReleaseCardforgeStacks();
  std::memcpy(&t.definition, &game, sizeof game);
  t.dealCursor = 0;
  t.StartCardforgeGame(2);
  for (int frames = 0; frames < 3000 && t.AnimateDealToCounts() == 1; ++frames) {
  }
}

bool Ended(const char* text, size_t size) { return std::memchr(text, '\0', size) != nullptr; }

void Run(const uint8_t* data, size_t size) {
  fuzz::FreshRunFolder();
  plat::SeedRandom(7);
  gSpeedFactor = 1.0f;
  CardTable& t = gCardTable;
  const size_t skip = size > 0 ? 1 : 0;
  const auto good = GoodGame();
  if (size == 0 || data[0] % 2 == 0) {
    fuzz::WriteFile("Cardforge/Solo/Solo.cgm", fuzz::EditedFile(good.get(), sizeof *good, data + skip, size - skip));
    auto game = std::make_unique<CardGameDefinition>();
    std::string message;
    if (LoadCardGameDefinition("Cardforge/Solo/Solo.cgm", game.get(), &message)) {
      if (game->stackCount < 0 || game->stackCount > kDefinitionStacks || game->deckCount < 0 ||
          game->deckCount > kMaxDefinitionDecks || !Ended(game->title, sizeof game->title) ||
          !Ended(game->description, sizeof game->description))
        __builtin_trap();
      Deal(t, *game);
    } else if (message.empty()) {
      __builtin_trap();  // a refusal always says why
    }
  } else {
    Deal(t, *good);
    if (!t.SaveCardforgeTable("Cardforge/good.sav")) __builtin_trap();
    const auto bytes = fuzz::ReadFile("Cardforge/good.sav");
    fuzz::WriteFile("Cardforge/save1.sav",
                    fuzz::EditedFile(bytes.data(), bytes.size(), data + skip, size - skip));
    if (t.LoadCardforgeTable("Cardforge/save1.sav")) {
      for (int i = 0; i < kSavedStacks; ++i) {
        const CardforgeStack& s = t.stacks[i];
        if (s.count < 0 || s.count > kStackCards) __builtin_trap();
        for (int k = 0; k < s.count; ++k)
          if (s.cardIds[k] < 0 || s.cardIds[k] > 51) __builtin_trap();
      }
    }
  }
  t.Moving().count = 0;
  t.ReleaseCardforgeStacks();
  ResetCardGameDefinition(&t.definition);
  t.definition.stackCount = 0;
}

fuzz::Bytes Edit(uint8_t kind, uint32_t length, std::initializer_list<std::pair<uint32_t, uint32_t>> words) {
  const fuzz::Bytes edit = fuzz::Edit(length, words);
  fuzz::Bytes b(edit.size() + 1, kind);
  std::copy(edit.begin(), edit.end(), b.begin() + 1);
  return b;
}

std::vector<fuzz::Bytes> Seeds() {
  constexpr uint32_t kStacks = 7776, kStack = 2440, kNumCards = 8;
  constexpr uint32_t kCount = 3344, kCardIds = 1680, kSavedStack = 9784;
  return {
      Edit(0, 0, {}),
      // Counts and decks out of range, a stack past the table, texts unended.
      Edit(0, 0, {{0, 161}, {8, 9}}),
      Edit(0, 0, {{kStacks + kStack + kNumCards, 0x7FFFFFFF}, {kStacks + kStack, 0x80000000}, {20, 0x41414141}}),
      Edit(0, 527095, {}),
      Edit(1, 0, {}),
      Edit(1, 0, {{kSavedStack + kCount, 417}, {kCardIds, 52}, {kSavedStack + 4, 0x7FC00000}}),
      Edit(1, 0, {{2 * kSavedStack + kCount, 0xFFFFFFFF}}),
      Edit(1, 1000, {}),
  };
}

}  // namespace

PEXMORA_FUZZ_TARGET(cardforge_files, Run, Seeds);
