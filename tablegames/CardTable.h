#pragma once
// The card table (card games, dominoes, Cardforge) and the checkers game.
#include <cstdint>

#include "engine/BitmapFont.h"
#include "engine/Bob.h"
#include "engine/BoxFrames.h"
#include "engine/Display.h"
#include "engine/PlayerSeat.h"
#include "tablegames/Card.h"
#include "tablegames/CardforgeStack.h"
#include "tablegames/cardforge/CardGameDefinition.h"
#include "tablegames/dominoes/DominoesGame.h"
#include "tablegames/piles/CascadeSprite.h"
#include "tablegames/piles/Pile.h"
#include "tumblix/GameTypeSettings.h"

class FrontEnd;
class MenuScreens;

constexpr int kShoePositions = 416;
constexpr int kMaxShoeDecks = 8;
constexpr int kMovingPiles = 10;

// The one object behind every card and board game: the card records with
// their sprites, the single deck and the shoe, the table textures and the
// games themselves, each a member function run one frame at a time
// (mode 0 one frame: 1 stay, 0 leave; any other mode resets the game).
class CardTable {
 public:
  constexpr CardTable() = default;
  virtual ~CardTable() = default;
  CardTable(const CardTable&) = delete;
  CardTable& operator=(const CardTable&) = delete;

  DominoesGame dominoes;
  int32_t dealCursor = 0;
  int32_t dealTarget = 0;
  int32_t editorMouseMode = 0;
  int32_t deckStackIndex = -1;
  float slideStepX = 0, slideStepY = 0;
  int32_t playerWork = 0;
  int32_t loadRequest = 0;
  BOB playTableTexture;
  BOB stackTexture;
  BOB dominoesTable;
  BoxFrames boxFrames;
  BitmapFont font;
  Pile piles[kMovingPiles];  // the moving piles
  Pile* pileTargets[kMovingPiles] = {};  // where each is headed (null: the slot is free)
  Card cards[kCardRecords];
  int32_t deckOrder[52] = {};
  int32_t discardStackIndex = -1;
  int32_t dealtToStack[160] = {};
  int32_t shoeFaceUp[kShoePositions] = {};
  int32_t shoeCards[kShoePositions] = {};
  int32_t dealtPerValue[15] = {};
  float remainingPercent[15] = {};
  int32_t shoeDecks = 0;
  int32_t dealtValueToStack[15][kCardforgeStacks] = {};
  int32_t hiLoCount = 0;
  int32_t reshufflesDone = 0;
  int32_t shoeSize = 0;
  int32_t tableStyle = 0;
  float stepTimer = 0;
  BOB tableTexture;
  int32_t dealIndex = 0;
  CascadeSprite cascade;
  FrontEnd* frontEnd = nullptr;
  MenuScreens* menuScreens = nullptr;
  // The alpha each card's piece is drawn with (records 53, 54: 1 and 60).
  int32_t pieceAlpha[kCardRecords] = {};
  // The card records' sprites; each piece's shape sprite points at its own.
  BOB cardSprites[kCardRecords];

  // Cardforge: the loaded game, its runtime stacks and the moving stacks
  // after them, and the play state that the rule checks and the player share.
  CardGameDefinition definition{};
  CardforgeStack stacks[kCardforgeStacks + kCardforgeMovingStacks];
  int32_t recycleCounts[kCardforgeStacks] = {};
  int32_t hoverStack = -1, dropStack = -1, hoverCard = -1;
  int32_t playOffTarget = -1;
  CardforgeStack& Moving() { return stacks[kCardforgeStacks]; }
  // The stacks of the definition in use (0..160).
  int StackCount() const;

  // The Cardforge player: 1 stay, 0 leave (mode 1 a preview frame, 2 a
  // restart at the next call).
  int PlayCardforgeGame(int32_t mode);
  // The game start and deal of the loaded definition.
  void StartCardforgeGame(int32_t mode);
  void BuildStackFromRecord(int32_t index);
  int AnimateDealToCounts();
  int AnimateCollectCards(int32_t target, int32_t value, int32_t skipFoundations);
  // Lays out and draws one stack; the outline boxes of the definition.
  void LayoutStack(CardforgeStack* stack, int32_t highlight, int32_t skip, int32_t refused, int32_t faceDown);
  void DrawStackOutlines();
  // The rule checks.
  int CanTakeCards(int32_t stack, int32_t index);
  int NextValues(int32_t stack, int32_t value, int32_t* up, int32_t* down);
  int CanPlayOnStack(const CardforgeStack& moving, int32_t stack);
  int FirstEmptyStack();
  int CloseStackGap(int32_t index);
  // The table saved to and read from a ".sav" file: true when done, false
  // with the reason reported (a refused file leaves the table as it was).
  bool SaveCardforgeTable(const char* path);
  bool LoadCardforgeTable(const char* path);
  // Releases the stacks' depth sprites.
  void ReleaseCardforgeStacks();
  // The player's play phase, a drop played on a stack, and a click on the deck.
  void PlayCardforgeFrame();
  void PlayCardforgeDrop(int32_t stack);
  void DealFromDeck(int32_t deckIndex);

  // The Cardforge editor, one frame: 1 stay, 0 leave (editExisting 1 saves
  // into the current library folder, 0 into "Cardforge/new games").
  int RunCardforgeEditor(int32_t editExisting);
  void ResetCardforgeEditor();
  // Writes the edited game; false (reported) when it could not be written.
  bool SaveCardforgeEditorGame(int32_t editExisting);
  void CreateEditorStacks();
  void RunPlacementPanel();
  void RunLayoutPage();
  // A rules page (3 to 6): 0 the frame goes on, 1 the frame ends at once
  // (stay in the editor), 2 the rest of the stack panel is skipped.
  int RunRulesPage();
  void RunStackAttributePage();
  void RunGameAttributesPage();

  // Start-up: the card sprites and tokens, the textures, the card arena,
  // the cascade and the card chooser's title images. Missing art leaves
  // blank sprites.
  void Init();
  // Frees every sprite and text image Init made.
  void ReleaseArt();
  int DrawPlayTable();
  int DrawEditorTable();

  // The single deck.
  void ShuffleDeck(int32_t fullSize);
  int DrawCard(int32_t* outCardId);
  int DealCardToPile(Pile* pile);
  int DrawMatchingCard(int32_t* outCardId, int32_t value, int32_t suit);
  // The shoe of 1..8 decks (a count outside is clamped).
  int InitShoe(int32_t decks, int32_t fullSize);
  int DealFromShoe(Pile* pile, int32_t faceDown);
  int DealMatchingFromShoe(CardforgeStack* stack, int32_t faceDown, int32_t value, int32_t suit);

  // The dominoes play screen: 1 stay, 0 the main menu, -1 back to the set-up.
  int PlayDominoes();

  // The moving piles: the source's cards from start on glide to the target
  // (at once when all ten are busy); one frame of every flight; and every
  // flight dropped (slots freed, moving piles emptied), which each deal and
  // reset of a game that launches piles calls first.
  int LaunchMovingPile(Pile* source, Pile* target, int32_t start);
  int UpdateMovingPiles();
  void DropMovingPiles();

  // Card lists of the computer players: a hand laid out in one grid row
  // (30 layout units apart from x = 40), and the index of the lowest card
  // above floor (mode 0) or the highest card (other modes) of a suit (-1 any),
  // skipping avoidSuit (-1 none); -1 when none fits.
  void LayOutPile(const int32_t* ids, int count, int row);
  int ChooseCard(const int32_t* ids, int count, int32_t suit, int mode, int32_t floor, int32_t avoidSuit);

  // The classic patience games, one frame each (mode 0), or a reset (any
  // other mode). 1 stay, 0 leave.
  int PlayGolf(int32_t mode);
  int PlayBlackHole(int32_t mode);
  int PlayPyramid(int32_t mode);
  int PlaySolitary(int32_t mode);
  int PlayCalculation(int32_t mode);
  // Spades against the computer and the aces high patience.
  int PlaySpades(int32_t mode);
  int PlayAcesHigh(int32_t mode);
  // Plexorn poker, and its board step on the five columns: with pokerState
  // 1 the search (1 hands found, 0 none), with 2 the pulse and removal
  // (1 pulsing or settling, 2 done).
  int PlayPlexornPoker(int32_t mode);
  int ClearPokerHands(Pile* columns);
  int32_t pokerState = 0;   // 0 nothing pending, 1 search the board, 2 pulse, then remove
  int32_t pokerPaused = 0;
  int32_t pokerHandCounts[8] = {};  // hands made this game, royal flush first
  float endTimer = 0;       // the pulse phase's time in frame units

  // Gin rummy's computer player. The weights are per value (1..13, the ace
  // is 1) and suit: how much the computer wants that card.
  float ginWeights[15][4] = {};
  int32_t ginComputerScore = 0, ginPlayerScore = 0;
  // Fills ginWeights from a hand. Returns 1.
  int WeighHand(const CardforgeStack& hand);
  // The greedy deadwood of a hand (sets first, a fourth card kept for a run
  // through it); adjust 1 also lowers each dead card's weight by 3.
  // 1 when the deadwood is below 10 (the hand may knock).
  int CountDeadwood(const CardforgeStack& hand, int32_t* deadwood, int32_t* deadCards, int adjust);
  // The index of the card the computer throws away (0 for an empty hand).
  int ChooseDiscard(const CardforgeStack& hand);
  // 1 when the computer takes the offered card of the given weight.
  int WantsDiscard(const CardforgeStack& hand, int32_t weight);
  // Gin rummy against the computer on "rummy/gin.cgm": 1 stay, 0 leave.
  // Mode 0 a frame, 1 a preview frame (instant deal), 2 a new match.
  int PlayGinRummy(int32_t mode);

  // Blackjack and its card counter.
  int PlayBlackjack(int32_t mode);
  void DrawCardCounter(int32_t mode);
  int RecommendedBet();

  // The card chooser's picture of a game (its screen number) in the preview
  // surface; the game is reset afterwards. Returns 1.
  int RenderGamePreview(int32_t gameId, Surface* preview);

  // Draws one card record's sprite with its top-left corner at (x, y) on the
  // back buffer, at the size its piece kind gives.
  void DrawCardSprite(int32_t id, int x, int y);
  // The classic card screens' table: the texture (or the front end's text
  // backdrop with tableStyle 1) in the five bands of the card-game frame.
  void DrawClassicTable();
  // The classic card screens' keys and escape menu. Returns 0 when the game
  // leaves (F1, F2, "quit  game"), 2 after a reset was asked for ("new
  // game"), 1 otherwise; `reset` runs the game's reset, `instructionsHidden`
  // is the game's flag that the instructions page is hidden.
  int RunClassicKeys(int (CardTable::*game)(int32_t), int32_t* instructionsHidden, bool needEscLatch);
  // The instructions page: the help lines and the "back " button, a click on
  // which hides the page again.
  void RunInstructionsPage(const char* const* lines, int count, int32_t* instructionsHidden);

 private:
  // Places a card's piece where a pile or stack at (x, y) holding `count`
  // cards puts its next card.
  void PlacePiece(int32_t id, float x, float y, int32_t count);
  void UpdateRemainingPercent();
};

// 1: cards are shown at 60 x 100 (times the UI scale); 0: at 54 x 90.
extern int32_t gFullSizeCards;
// The card records of the card table, for the pile geometry.
extern Card* gCards;
// The card arena's own rule block.
extern GameTypeSettings gCardArenaSettings;
// Frame steps (at speed factor 1) of one card's flight in the Cardforge deal
// and gathering, 1..11; clicks during the animations change them.
extern float gDealSlideFrames;
extern float gCollectSlideFrames;


// One square of a checkers move: grid column and row and the screen position
// of its top-left corner.
struct CheckersStep {
  int32_t col = -1, row = -1;
  int32_t x = 0, y = 0;
};

// One candidate move of the computer player's search; its four arrays are
// heap blocks the list owns.
struct CheckersMoveList {
  CheckersStep* steps = nullptr;
  CheckersStep* captureSteps = nullptr;
  int32_t* path = nullptr;
  int32_t* captures = nullptr;
  int32_t score = 0;
  uint32_t valid = 0;
  int32_t replyMeasure = 0, advanceTerm = 0, safetyTerm = 0, flankTerm = 0;
};

// The candidate moves of one piece, one list per diagonal; the set owns them.
struct CheckersMoveSet {
  CheckersMoveList* lists[4] = {};
  uint32_t used = 0;
};

class CheckersGame {
 public:
  constexpr CheckersGame() = default;
  virtual ~CheckersGame() = default;

  // Starts a new game of the variant in currentVariants, in startMode, for
  // personSide; loadArt 0 also loads the art and makes the search buffers
  // (entering checkers), 1 keeps them (a restart within checkers). When the
  // computer moves first its move is planned before this returns. Returns 1.
  int StartGame(uint32_t loadArt);
  // The checkers menu over the demonstration game: 0 stay, 1 "play",
  // 2 "exit".
  int RunMenu();
  // The rules panel of the variant in play. Returns 1.
  int DrawRules();
  // One frame of play (drawPanels 0: the demonstration behind the menu);
  // surface null draws on the back buffer. 1 stay, 0 leave.
  int Play(uint32_t drawPanels, Surface* surface);
  // The backdrop, the board, the highlight and the title; the pieces with
  // the planned path. Each returns 1.
  int DrawBoard(Surface* surface);
  int DrawPieces(Surface* surface);
  // Adds one step to the move path: (-1, -1, 0) for a person, the direction
  // from the pointer; the computer passes vertical 2 up / 1 down and
  // horizontal 4 right / 3 left with byComputer 1. 0 nothing added, 1 a
  // simple step, 2 a jump.
  int ExtendPath(int32_t vertical, int32_t horizontal, uint32_t byComputer);

  // The computer player. PlanMove: 1 with the chosen move in the path
  // buffers, 0 when the side to move has no move at all.
  int PlanMove();
  int SearchAllPieces();
  int SearchMove(int32_t col, int32_t row, CheckersMoveSet* set, int32_t level);
  int RateReplies();
  int RateCounterChances();
  int ExtendJump();
  int CountOpponents(int32_t direction, int32_t col, int32_t row);

  // A list's four arrays and a set's four lists, made with the C runtime's
  // allocator (a block that cannot be had stays null and is never used).
  static int InitMoveList(CheckersMoveList* list);
  static int InitMoveSet(CheckersMoveSet* set);
  // Release a list's four arrays (the head stays), and a set's lists with
  // their heads. Each returns 1.
  int FreeMoveList(CheckersMoveList* list);
  int FreeMoveLists(CheckersMoveSet* set);
  // Lets go of what entering checkers made: the art and the search buffers
  // (on leaving checkers, and on the program's way out).
  void ReleaseArtAndBuffers();

  int32_t boardX = 160, boardY = 90;  // screen position of cell (row 0, column 0)
  int32_t cellSize = 60;
  int32_t sideToMove = 1;   // 1 black, 2 red to move; -1 red trapped, -2 black trapped
  int32_t moveState = 0;    // 0 none, 1 or 2 a piece of that side selected, 999 committed
  int32_t redLost = 0, blackLost = 0;
  int32_t fullMoves = 0, halfMoveToggle = 0;
  int32_t winnerByClearing = 0;
  int32_t personWins = 0, otherWins = 0;
  int32_t path[15] = {};
  int32_t captures[15] = {};
  int32_t redStart = 12, blackStart = 12;
  int32_t startMode = 0;    // 0 two people, 1 a person against the computer, 2 the computer on both sides
  uint32_t variantIds[7] = {0, 1, 2, 3, 4, 5, 6};
  uint32_t currentVariants[2] = {5, 4};  // setup id, board id
  int32_t personSide = 1;
  uint32_t rulesPause = 0;
  uint32_t rulesOpen = 0;
  uint32_t counterChanceOn = 1;
  int32_t savedRows = 28, savedColumns = 14;  // the arena's size when checkers was entered
  // The pieces (frame 0 a man, 1 a king), the two boards and the highlight.
  BOB blackPieceBob, redPieceBob, boardBob, miniBoardBob, highlightBob;
  SpriteInstance* selectedSprite = nullptr;  // the cell record of the moving piece
  CheckersStep pathSteps[15];
  CheckersStep captureSteps[15];
  // The computer player's work buffers: three levels of twenty move sets
  // and the two single lists of the inner levels.
  static constexpr int kMoveSets = 20;
  CheckersMoveSet topSets[kMoveSets], replySets[kMoveSets], counterSets[kMoveSets];
  CheckersMoveList bestReply, bestCounter;
  CheckersStep lastMoves[2][2];  // per side the start and end square of its last move

  // The four variants a quick game picks from (setup id, board id): kings,
  // checkers, "2 on 2" and overload.
  static constexpr uint32_t kQuickVariants[4][2] = {{2, 3}, {5, 4}, {0, 4}, {6, 4}};

 private:
  void LoadArt();
  void MakeSearchBuffers();
  bool PersonPlays(int32_t side) const;
  void RunTurn(int32_t side);
  void ApplyMove(int32_t side);
  int DrawPanels();
};

// The computer's turn delay (40 at start; a side moves once it reaches 30)
// and the pulse of the selected square's highlight.
extern float gCheckersTurnDelay;
extern float gCheckersPulseRed, gCheckersPulseRedStep;
extern float gCheckersPulseBlue, gCheckersPulseBlueStep;

// The card table's seat, the card table and the checkers game.
extern PlayerSeat gCardSeat;
extern CardTable gCardTable;
extern CheckersGame gCheckersGame;
