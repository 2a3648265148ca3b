// The checked ".cgm" loader and a new game's values.
#include "tablegames/cardforge/CardGameDefinition.h"

#include <cstring>
#include <memory>

#include "platform/Files.h"

// Turns the raw bytes of a card game file into a definition, refusing counts that are out of
// range. LoadCardGameDefinition reads the file and passes its bytes to ParseCardGameDefinition;
// both return false with a reason in message, which may be null.
bool ParseCardGameDefinition(const uint8_t* data, size_t size, CardGameDefinition* definition,
                             std::string* message) {
  const auto refuse = [message](const std::string& why) {
    if (message) *message = why;
    return false;
  };
  if (!data || size < kCardGameDefinitionBytes) return refuse("The card game file is too short.");
  // Checked in a private copy, so a refused file leaves the caller's definition as it was.
  auto d = std::make_unique<CardGameDefinition>();
  std::memcpy(d.get(), data, kCardGameDefinitionBytes);
  if (d->stackCount < 0 || d->stackCount > kDefinitionStacks) {
    return refuse("The card game file holds more stacks than a game can have.");
  }
  if (d->deckCount < 0 || d->deckCount > kMaxDefinitionDecks) {
    return refuse("The card game file asks for more decks than the shoe holds.");
  }
  // The stack count is checked first because it bounds this loop over a fixed array.
  for (int i = 0; i < d->stackCount; ++i) {
    const int32_t n = d->stacks[i].numCards;
    if (n < 0 || n > kMaxStackCards) return refuse("The card game file deals more cards than the shoe holds.");
  }
  // A text that fills its field has no closing zero, so the last byte is forced to one.
  d->title[sizeof d->title - 1] = 0;
  d->description[sizeof d->description - 1] = 0;
  for (CardforgeStackRecord& r : d->stacks) r.stackText[sizeof r.stackText - 1] = 0;
  // With a null definition the call only checks the data.
  if (definition) std::memcpy(definition, d.get(), sizeof *definition);
  return true;
}

bool LoadCardGameDefinition(const char* path, CardGameDefinition* definition, std::string* message) {
  if (!path || !*path) {
    if (message) *message = "No card game is chosen.";
    return false;
  }
  const auto data = plat::ReadFileBytes(plat::ResolvePath(path), kCardGameDefinitionBytes);
  if (!data) {
    if (message) *message = std::string("The card game file ") + path + " could not be read.";
    return false;
  }
  return ParseCardGameDefinition(data->data(), data->size(), definition, message);
}
