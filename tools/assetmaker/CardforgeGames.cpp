// Three original patience games for the Cardforge library, written as the
// byte images of their definitions: "Seven Columns" and "Eight Columns" in
// "cardforge/classics/", "Sum of Thirteen" in "cardforge/pairs/".
#include "tools/assetmaker/CardforgeGames.h"

#include <cstring>
#include <memory>
#include <vector>

#include "tablegames/CardforgeStack.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tools/assetmaker/AssetFile.h"

namespace {

// Copies at most size - 1 characters over a zeroed field, so longer text is cut and the result
// still ends in a zero. Clearing the whole field also matters because Write stores every byte,
// including those behind the text.
void SetText(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// One stack: place, cards dealt, type, fan steps, cards face up on the deal.
CardforgeStackRecord& AddStack(CardGameDefinition& d, int x, int y, int numCards, int type, int fanX, int fanY,
                               int faceUp, const char* text) {
  // Takes the next free slot, so the order of the calls fixes each stack's index, and rules[n] is
  // filled in for stacks[n]. Adding or moving a stack means renumbering the rules after it. The
  // caller must keep the count within the array. The returned reference points into the
  // definition, so attributes changed through it are saved too.
  CardforgeStackRecord& r = d.stacks[d.stackCount++];
  r.x = x;
  r.y = y;
  r.numCards = numCards;
  r.stackType = type;
  r.fanStepX = fanX;
  r.fanStepY = fanY;
  r.faceUpOnDeal = faceUp;
  r.attributes[kAttrTopBorder] = 4;
  r.attributes[kAttrSideBorder] = 4;
  SetText(r.stackText, sizeof r.stackText, text);
  return r;
}

// A foundation: built up by suit from the ace, one card at a time.
void FoundationRule(int32_t* w) {
  // Sets just the words a foundation needs; the others keep what ResetCardGameDefinition left, so
  // the reset has to come first.
  w[kRuleCardValue] = 1;
  w[kRuleValueRelation] = 0;
  w[kRuleSuit] = 0;
  w[kRuleStartValue] = 1;
  w[kRuleAceWith] = 1;
  w[kRuleAcceptMax] = 1;
  w[kRuleAcceptMin] = 1;
  w[kRuleTakeMax] = 1;
}

// A column built down in alternate colours.
void ColumnRule(int32_t* w, int32_t startValue, int32_t takeMax) {
  // startValue limits what an empty column takes: 13 asks for a king. takeMax is a count or a
  // negative mode: SevenColumns passes -1 for ordered runs, EightColumns -2 for moves limited by
  // the empty cells and columns.
  w[kRuleCardValue] = 1;
  w[kRuleValueRelation] = 1;
  w[kRuleSuit] = 2;
  w[kRuleStartValue] = startValue;
  w[kRuleTakeMax] = takeMax;
  w[kRuleTakeSuit] = -1;
}

bool Write(const std::filesystem::path& path, const CardGameDefinition& d) {
  // The file is the struct's memory image, so its size, field order and byte order are those of
  // CardGameDefinition in this build. Changing that struct changes the files written here.
  std::vector<uint8_t> bytes(sizeof d);
  std::memcpy(bytes.data(), &d, sizeof d);
  return WriteAssetFile(path, bytes);
}

bool SevenColumns(const std::filesystem::path& file) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  SetText(d->title, sizeof d->title, "Seven Columns");
  SetText(d->description, sizeof d->description,
          "Build the four foundations up by suit from the ace to the king. The columns build down in "
          "alternate colours; an empty column takes a king. Click the deck to turn a card.");
  d->useRules = 1;
  d->deckCount = 1;
  CardforgeStackRecord& deck = AddStack(*d, 30, 20, 0, 1, 0, 0, -1,
                                        "The deck. Click it to turn one card onto the pile beside it. When it is "
                                        "empty, a click turns the pile over into the deck again.");
  deck.attributes[kAttrCardsFromDeal] = 0;
  CardforgeStackRecord& pile = AddStack(*d, 130, 20, 0, 0, 0, 0, -1,
                                        "The turned cards. Its top card may be played on a column or a "
                                        "foundation; nothing is played onto it.");
  // Number of cards this stack gets on a deck click: one here, none for the deck itself.
  pile.attributes[kAttrCardsFromDeal] = 1;
  // Keeps cards from being played onto the pile, while the take limit of 1 frees just its top
  // card.
  d->rules[1].words[kRuleCardValue] = -3;
  d->rules[1].words[kRuleTakeMax] = 1;
  for (int k = 0; k < 4; ++k) {
    // The foundations stand at x 340, 445, 550 and 655, above the last four columns.
    AddStack(*d, 340 + 105 * k, 20, 0, 3, 0, 0, -1,
             "A foundation. It starts with an ace and takes the next card of the same suit, up to the king.");
    // Deck and pile hold indexes 0 and 1, so the foundations use rules 2 to 5 and the columns
    // below 6 to 12.
    FoundationRule(d->rules[2 + k].words);
  }
  for (int k = 0; k < 7; ++k) {
    // Column k is dealt k + 1 cards with one face up: 1 + 2 + ... + 7 = 28, which leaves 24 of the
    // 52 for the deck.
    AddStack(*d, 30 + 105 * k, 160, k + 1, 0, 0, 22, 1,
             "A column. It takes a card one lower and of the other colour than its top card; an empty column "
             "takes a king. Runs in order may be moved together.");
    ColumnRule(d->rules[6 + k].words, 13, -1);
  }
  return Write(file, *d);
}

bool EightColumns(const std::filesystem::path& file) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  SetText(d->title, sizeof d->title, "Eight Columns");
  SetText(d->description, sizeof d->description,
          "Every card is dealt face up. Use the four cells to free the cards you need and build the "
          "foundations up by suit from the ace.");
  d->useRules = 1;
  d->deckCount = 1;
  for (int k = 0; k < 4; ++k) {
    CardforgeStackRecord& cell = AddStack(*d, 20 + 90 * k, 20, 0, 0, 0, 0, -1,
                                          "A cell. It holds any one card until you need it.");
    cell.attributes[kAttrMaxCards] = 1;
    int32_t* w = d->rules[k].words;
    // A cell moves single cards either way. Its card value and suit words stay as reset, since it
    // holds any card.
    w[kRuleAcceptMax] = 1;
    w[kRuleAcceptMin] = 1;
    w[kRuleTakeMax] = 1;
  }
  for (int k = 0; k < 4; ++k) {
    AddStack(*d, 420 + 90 * k, 20, 0, 3, 0, 0, -1,
             "A foundation. It starts with an ace and takes the next card of the same suit.");
    FoundationRule(d->rules[4 + k].words);
  }
  for (int k = 0; k < 8; ++k) {
    // Four columns of 7 and four of 6 make 28 + 24 = 52. This game has no deck stack, so the deal
    // has to use up the whole pack. The -1 turns all cards face up.
    AddStack(*d, 25 + 97 * k, 150, k < 4 ? 7 : 6, 0, 0, 22, -1,
             "A column. It takes a card one lower and of the other colour. You may move as many cards at "
             "once as the empty cells and columns allow.");
    ColumnRule(d->rules[8 + k].words, 0, -2);
  }
  return Write(file, *d);
}

bool SumOfThirteen(const std::filesystem::path& file) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  SetText(d->title, sizeof d->title, "Sum of Thirteen");
  SetText(d->description, sizeof d->description,
          "Drop a card on another when the two add up to thirteen (an ace is one, a jack eleven, a queen "
          "twelve): both go to the discard pile. Kings go at once.");
  d->useRules = 1;
  d->deckCount = 1;
  d->clearCardsFromTable = 13;
  CardforgeStackRecord& deck =
      AddStack(*d, 30, 20, 0, 1, 0, 0, -1, "The deck. A click deals one card onto every pile.");
  // Cleared on each stack of this game; SevenColumns, whose deck is turned over for another round,
  // leaves it as reset.
  deck.attributes[kAttrDeckRecycle] = 0;
  CardforgeStackRecord& discard = AddStack(*d, 690, 20, 0, 2, 0, 0, -1, "The discard pile: cards that made thirteen.");
  d->rules[1].words[kRuleCardValue] = -3;
  // A limit of 0 means no card can be taken back from the discard pile.
  d->rules[1].words[kRuleTakeMax] = 0;
  discard.attributes[kAttrDeckRecycle] = 0;
  for (int k = 0; k < 10; ++k) {
    // Two rows of five: k % 5 gives x from 95 to 595, and k = 5 starts the second row at y 360.
    // Ten piles of 3 use 30 cards, leaving 22 for the deck, enough for two full clicks of ten.
    CardforgeStackRecord& pile = AddStack(*d, 95 + 125 * (k % 5), k < 5 ? 160 : 360, 3, 0, 0, 20, 1,
                                          "A pile. Its top card may be dropped on another top card when the two "
                                          "add up to thirteen.");
    pile.attributes[kAttrCardsFromDeal] = 1;
    pile.attributes[kAttrDeckRecycle] = 0;
    pile.attributes[kAttrStackPlay] = 3;
    int32_t* w = d->rules[2 + k].words;
    // With relation 3 the value is the sum both cards must reach, not a step between them: a 6
    // goes on a 7, a queen (12) on an ace (1).
    w[kRuleCardValue] = 13;
    w[kRuleValueRelation] = 3;
    w[kRuleAceWith] = 1;
    w[kRuleTakeMax] = 1;
  }
  return Write(file, *d);
}

// Gin rummy's table: the computer's hand, the player's hand (ten cards each),
// the stock and the discard pile with one card turned up. A deck click deals
// the player one card.
bool GinTable(const std::filesystem::path& file) {
  auto d = std::make_unique<CardGameDefinition>();
  ResetCardGameDefinition(d.get());
  SetText(d->title, sizeof d->title, "Gin Rummy");
  SetText(d->description, sizeof d->description,
          "Draw from the stock or take the discard, then put a card on the discard pile. Knock when your "
          "unmatched cards count less than ten.");
  d->useRules = 1;
  d->deckCount = 1;
  CardforgeStackRecord& computer = AddStack(*d, 150, 40, 10, 0, 45, 0, 0, "The computer's hand.");
  computer.attributes[kAttrDeckRecycle] = 0;
  // Nothing can be taken from the computer's hand, which is also dealt face down.
  d->rules[0].words[kRuleTakeMax] = 0;
  d->rules[0].words[kRuleTakeSuit] = 0;
  CardforgeStackRecord& player = AddStack(*d, 90, 400, 10, 0, 56, 0, -1, "Your hand.");
  // Makes the player's hand the target of a deck click, one card each time.
  player.attributes[kAttrCardsFromDeal] = 1;
  player.attributes[kAttrDeckRecycle] = 0;
  d->rules[1].words[kRuleTakeSuit] = -5;
  CardforgeStackRecord& stock = AddStack(*d, 255, 220, 0, 1, 0, 0, 0, "The stock.");
  stock.attributes[kAttrDeckRecycle] = 0;
  // The deal uses 10 + 10 + 1 = 21 cards, so 31 stay in the stock. This is stack 3, hence rules[3]
  // below.
  CardforgeStackRecord& discard = AddStack(*d, 388, 220, 1, 0, 0, 0, -1, "The discard pile.");
  discard.attributes[kAttrDeckRecycle] = 0;
  d->rules[3].words[kRuleCardValue] = -3;
  d->rules[3].words[kRuleTakeMax] = 1;
  d->rules[3].words[kRuleTakeSuit] = 0;
  return Write(file, *d);
}

}  // namespace

bool MakeCardforgeGames(const std::filesystem::path& root) {
  bool ok = SevenColumns(root / "cardforge/classics/classics.cgm");
  // The call stands before "&& ok" so that each file is still attempted after an earlier one
  // failed; with the operands swapped, the first failure would skip the rest. The result is true
  // just when all four were written.
  ok = EightColumns(root / "cardforge/classics/eight columns.cgm") && ok;
  ok = SumOfThirteen(root / "cardforge/pairs/sum of thirteen.cgm") && ok;
  ok = GinTable(root / "rummy/gin.cgm") && ok;
  return ok;
}
