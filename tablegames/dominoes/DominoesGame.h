#pragma once
// The dominoes table: the 28 bones of a double-six set with their sprites, up
// to ten hands, the layout with its open ends, the scores, and what the play
// screen asks of them: the computer's choice of a bone, laying a bone in the
// line that turns at the table's edges, the drop zones for a dragged bone,
// the slide of a played bone to its place and the drawing of a bone.
#include <cstdint>

#include "engine/Bob.h"

constexpr int kBoneCount = 28;
constexpr int kMaxDominoPlayers = 10;
constexpr int kMaxLayoutEnds = 4;

// Rules kinds of the variants.
constexpr int32_t kDominoPlain = 0;       // block or draw game: two open ends
constexpr int32_t kDominoSebastopol = 1;  // the first bone is open four ways
constexpr int32_t kDominoTiddlyWink = 2;  // one open end
constexpr int32_t kDominoBergen = 3;      // two open ends; headers score
constexpr int32_t kDominoMatador = 4;     // adjacent ends total 7

// One bone of the set. Orientation 0 and 2 stand, 1 and 3 lie; the two values
// of an axis show the bone turned end for end (the sprites' frames say which
// half is where: vertical frame 0 has pip A on top, frame 1 pip B; horizontal
// frame 0 has pip A on the left, frame 1 pip B).
struct Bone {
  int32_t x = 0, y = 0;              // on the screen now
  int32_t targetX = 0, targetY = 0;  // its place on the layout
  int32_t pipA = 0, pipB = 0;        // pipA <= pipB
  int32_t orientation = 1;
  BOB horizontal;  // 2 frames of 60 x 40 (times the UI scale)
  BOB vertical;    // 2 frames of 40 x 60
};

// An open end of the layout.
struct LayoutEnd {
  int32_t bone = -1;
  int32_t pip = 0;               // what the next bone must match
  int32_t dropX = 0, dropY = 0;  // top-left corner of the drop zone
  // 1 and 2 the two ways of the line (left/right while it lies, up/down while
  // it stands); 3 and 4 the upper and lower arm of the sebastopol cross.
  int32_t direction = 1;
};

// What the play screen keeps between frames beside the game itself.
struct DominoesScreenState {
  int32_t action = -1;       // -1 none, 1 pass, 2 draw, 5 score the deal
  int32_t draggedBone = -1;  // hand slot of the bone the person drags
  int32_t extraTurn = 0;     // tiddly-wink: a doublet was laid, the player goes again
  int32_t savedX = 0, savedY = 0;  // where the dragged bone came from
  int32_t computerChoice = -1;     // the slot the computer chose, -1 none
  int32_t boneInFlight = -1;       // the bone sliding to its place, -1 none
};

class DominoesGame {
 public:
  // No hand holds a bone yet; the bones are the double-six list: 0-0,
  // 0-1 .. 0-6, 1-1 .. 1-6, .., 5-5, 5-6, 6-6.
  constexpr DominoesGame() {
    for (int32_t& d : highestDoublet) d = -1;
    for (auto& hand : hands) {
      for (int32_t& slot : hand) slot = -1;
    }
    int i = 0;
    for (int a = 0; a <= 6; ++a) {
      for (int b = a; b <= 6; ++b, ++i) {
        bones[i].pipA = a;
        bones[i].pipB = b;
      }
    }
  }
  virtual ~DominoesGame() = default;
  DominoesGame(const DominoesGame&) = delete;
  DominoesGame& operator=(const DominoesGame&) = delete;

  int32_t rulesKind = kDominoMatador;
  int32_t useBoneyard = 1;
  int32_t chosenPip = -1;
  BOB backSprite;    // the face-down bone
  BOB buttonSprite;  // frame 0 "pass", frame 1 "draw"
  BOB exitButton;    // "ZelArt/dominos/d_b_exit.bmp"
  BOB playersPanel;  // "ZelArt/dominos/d_players.bmp"
  BOB lineSprite;    // "ZelArt/dominos/d_line.bmp"
  int32_t lastPlayed = -1;
  int32_t chosenEnd = -1;
  int32_t headerMade = 0;
  int32_t endScanCount = 0;
  int32_t winner = 0;
  int32_t scores[kMaxDominoPlayers] = {};
  int32_t highestDoublet[kMaxDominoPlayers];
  int32_t boneyardCount = kBoneCount;
  int32_t drawRequest = 0;
  int32_t startingBones = 5;
  float turnTimer = 0;  // the computer's delay; the finished deal's display
  LayoutEnd ends[kMaxLayoutEnds];
  Bone bones[kBoneCount];
  int32_t endCount = 0;
  int32_t selectedSlot = -1;
  int32_t dealt[kBoneCount] = {};
  int32_t phase = 0;  // play screen: 0 deal, 5 playing, 6 deal over
  int32_t playerCount = 3;
  int32_t currentPlayer = 0;
  int32_t hands[kMaxDominoPlayers][kBoneCount];
  int32_t handCounts[kMaxDominoPlayers] = {};
  int32_t played[kBoneCount] = {};
  int32_t playCount = 0;
  DominoesScreenState screen;
  int32_t artMissing = 0;  // 1 when a picture of the bones or the button could not be read

  // Matador's two alternating counters; they run on for the whole program.
  static int32_t matadorCountA;
  static int32_t matadorCountB;

  // Loads the bone, back and button sprites and sets every bone's pips; a
  // missing or short picture leaves blank sprites. Returns 1.
  int LoadArt();
  // Frees every sprite of the game, the card table's three included.
  void ReleaseArt();

  // The hand slot of the current player's bone to play, -1 when none fits,
  // -2 for the person once the layout exists (except in matador); end and
  // slot narrow the search (-1 all). Sets chosenEnd, chosenPip, headerMade
  // and, in bergen, the scores.
  int ChooseBone(int end, int slot);
  // Lays the current player's bone of hand slot `slot` (-1 keeps
  // selectedSlot) on end `end` (-1 searches), matching pips (mode -1) or
  // leaving chosenPip open (mode 1). 1 laid, 0 not (nothing changed).
  int PlayBone(int slot, int end, int mode);
  // The first open end whose drop zone the dragged bone (the selected slot of
  // the current hand) overlaps, or -1.
  int FindDropEnd();
  // One step of the last played bone toward its place: 1 still moving, 0 there.
  int SlideBone();
  // Draws a bone at its place now, face down or by its orientation.
  void DrawBone(int bone, int faceDown);
  // 1 when both halves show the same pip.
  int IsDoublet(int bone) const;

  // The play screen's deal: the set-up values kept in range (1..10 players,
  // at most 28 bones dealt), every bone back in the boneyard, the hands dealt
  // and laid out, the holder of the highest doublet to start; phase 5.
  void Deal();
  void ClampSetup();
  // A bone drawn uniformly from those still in the boneyard onto the end of
  // a player's hand; -1 when the boneyard is empty.
  int32_t TakeFromBoneyard(int player);
  // Ends the deal (phase 6): the winner given, or with -1 the lowest pip
  // total (the first on a tie); outside bergen the winner scores every
  // hand's pips.
  void ScoreDeal(int32_t dealWinner);
  // The plays left on the table (every bone of every hand on every end).
  int CountPossiblePlays() const;
  // The draw button stands instead of the pass button for this player.
  bool MayDraw(int player) const;
  void NextPlayer();

  // The bone in a hand slot of a player, -1 when there is none.
  int32_t HandBone(int player, int slot) const;
  // The hand count of a player, kept inside 0..28.
  int32_t HandCount(int player) const;

 private:
  // Takes hand slot `slot` out of the current hand: the bones behind it move
  // down one slot and 61 pixels left.
  void RemoveFromHand(int slot);
  int32_t CountCarrying(int player, int pip) const;
};
