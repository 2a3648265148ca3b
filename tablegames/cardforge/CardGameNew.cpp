// The values a new Cardforge game starts with. Kept apart from the loader
// so that the asset maker can build the library's games with it.
#include <cstring>

#include "tablegames/cardforge/CardGameDefinition.h"

void ResetCardGameDefinition(CardGameDefinition* d) {
  if (!d) return;
  std::memset(d, 0, sizeof *d);
  d->deckCount = 1;
  for (int i = 0; i < kDefinitionStacks; ++i) {
    CardforgeStackRecord& r = d->stacks[i];
    r.attributes[0] = -1;
    r.attributes[2] = -1;
    r.faceUpOnDeal = -1;
    int32_t* w = d->rules[i].words;
    w[kRuleCardValue] = -4;
    w[kRuleSuit] = 3;
    w[kRuleAcceptMax] = -1;
    w[kRuleAcceptMin] = -1;
    w[kRuleAcceptSuit] = -4;
    w[kRuleTakeMax] = -1;
    w[kRuleTakeMin] = -1;
    w[kRuleTakeSuit] = -4;
    w[kRuleStartCardSuit] = -1;
  }
  static const int32_t kValues[20] = {14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::memcpy(d->valueTable, kValues, sizeof kValues);
}
