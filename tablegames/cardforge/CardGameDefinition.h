#pragma once
// The Cardforge game definition: the whole game in one fixed-size block,
// stored in a ".cgm" file as its exact little-endian byte image, and the one
// checked loader that the player, gin rummy and the editor read it with.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kCardGameDefinitionBytes = 527'096;
constexpr int kDefinitionStacks = 160;
constexpr int kMaxDefinitionDecks = 8;
constexpr int32_t kMaxStackCards = 416;

// The rule words that play reads.
enum CardforgeRuleWord : int {
  kRuleCardValue = 0,
  kRuleValueRelation = 1,
  kRuleSuit = 2,
  kRuleStartValue = 3,
  kRuleEndValue = 4,
  kRuleAceWith = 5,
  kRuleAcceptMax = 6,
  kRuleAcceptMin = 7,
  kRuleAcceptSuit = 8,
  kRuleTakeMax = 9,
  kRuleTakeMin = 10,
  kRuleTakeSuit = 11,
  kRuleStartCardValue = 12,
  kRuleStartCardSuit = 13,
  kRulePlayOffStack = 14,
  kRulePlayOffDirection = 15,
  kRuleAddToFoundation = 16,
  kRuleOperator = 17,
  kRulePlayOnDirection = 18,
  kRulePlayOnAmount1 = 19,
  kRulePlayOnAmount2 = 20,
  kRuleCardIncrement = 21,
  kRuleStartIncrement = 22,
};

struct CardforgeRule {
  int32_t words[100];
};

struct CardforgeStackRecord {
  int32_t x;
  int32_t y;
  int32_t numCards;
  int32_t reserved12;
  int32_t attributes[50];
  int32_t extraAttributes[50];
  int32_t stackType;
  int32_t reserved420;
  int32_t fanStepX;
  int32_t fanStepY;
  int32_t faceUpOnDeal;
  int32_t collision;
  char stackText[2000];
};

struct CardGameDefinition {
  int32_t stackCount;
  int32_t useRules;
  int32_t deckCount;
  int32_t reserved12;
  int32_t reserved16;
  char title[256];
  char description[7500];
  CardforgeStackRecord stacks[kDefinitionStacks];
  int32_t clearCardsFromTable;
  int32_t reshuffleCount;
  int32_t deleteEmptyStacks;
  int32_t dealToFirstEmpty;
  uint8_t reserved398192[624];
  int32_t valueTable[20];
  uint8_t reserved398896[200];
  CardforgeRule rules[kDefinitionStacks];
  CardforgeRule secondRules[kDefinitionStacks];
};

static_assert(std::endian::native == std::endian::little, "the .cgm image is little-endian");
static_assert(sizeof(CardforgeRule) == 400);
static_assert(sizeof(CardforgeStackRecord) == 2'440);
static_assert(offsetof(CardforgeStackRecord, x) == 0);
static_assert(offsetof(CardforgeStackRecord, y) == 4);
static_assert(offsetof(CardforgeStackRecord, numCards) == 8);
static_assert(offsetof(CardforgeStackRecord, reserved12) == 12);
static_assert(offsetof(CardforgeStackRecord, attributes) == 16);
static_assert(offsetof(CardforgeStackRecord, extraAttributes) == 216);
static_assert(offsetof(CardforgeStackRecord, stackType) == 416);
static_assert(offsetof(CardforgeStackRecord, reserved420) == 420);
static_assert(offsetof(CardforgeStackRecord, fanStepX) == 424);
static_assert(offsetof(CardforgeStackRecord, fanStepY) == 428);
static_assert(offsetof(CardforgeStackRecord, faceUpOnDeal) == 432);
static_assert(offsetof(CardforgeStackRecord, collision) == 436);
static_assert(offsetof(CardforgeStackRecord, stackText) == 440);
static_assert(sizeof(CardGameDefinition) == kCardGameDefinitionBytes);
static_assert(offsetof(CardGameDefinition, stackCount) == 0);
static_assert(offsetof(CardGameDefinition, useRules) == 4);
static_assert(offsetof(CardGameDefinition, deckCount) == 8);
static_assert(offsetof(CardGameDefinition, reserved12) == 12);
static_assert(offsetof(CardGameDefinition, reserved16) == 16);
static_assert(offsetof(CardGameDefinition, title) == 20);
static_assert(offsetof(CardGameDefinition, description) == 276);
static_assert(offsetof(CardGameDefinition, stacks) == 7'776);
static_assert(offsetof(CardGameDefinition, clearCardsFromTable) == 398'176);
static_assert(offsetof(CardGameDefinition, reshuffleCount) == 398'180);
static_assert(offsetof(CardGameDefinition, deleteEmptyStacks) == 398'184);
static_assert(offsetof(CardGameDefinition, dealToFirstEmpty) == 398'188);
static_assert(offsetof(CardGameDefinition, reserved398192) == 398'192);
static_assert(offsetof(CardGameDefinition, valueTable) == 398'816);
static_assert(offsetof(CardGameDefinition, reserved398896) == 398'896);
static_assert(offsetof(CardGameDefinition, rules) == 399'096);
static_assert(offsetof(CardGameDefinition, secondRules) == 463'096);

// The values a new game starts with: no stacks, one deck, every rule at its
// "new game" values.
void ResetCardGameDefinition(CardGameDefinition* definition);

// Reads a ".cgm" file into the definition. A missing file, one shorter than
// the block, a stack count above 160, decks outside 0..8 or a used stack
// asking for more cards than the shoe holds are refused:
// false with the reason in `message`, the definition untouched. A longer
// file is read to the block's length; every text comes back terminated.
bool LoadCardGameDefinition(const char* path, CardGameDefinition* definition, std::string* message);
// The same checks on bytes already read.
bool ParseCardGameDefinition(const uint8_t* data, size_t size, CardGameDefinition* definition,
                             std::string* message);
