// The card table: its card records and sprites, the table textures, the card
// arena its tokens live on, and the title images of the card chooser.
#include "tablegames/CardTable.h"

#include <cstring>

#include "common/FrontEnd.h"
#include "engine/Bitmap.h"
#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "scenery/LevelScenery.h"
#include "tumblix/Arena.h"

int32_t gFullSizeCards = 1;
Card* gCards = nullptr;
GameTypeSettings gCardArenaSettings{};
// The spare arena's own rule block, kept while the card arena's block stands
// in its place (the arena never frees it, like every arena's block).
GameTypeSettings* gSpareArenaOwnSettings = nullptr;

namespace {

int Sc(double v) { return static_cast<int>(v * gUiScale); }

// Reads a picture into the scratch bitmap and makes it the sprite, stretched
// to the given size; a missing picture leaves a blank sprite.
void LoadPicture(BOB* bob, const char* path, int x, int y, int width, int height, uint16_t key) {
  UnloadBitmapFile(&gScratchBitmap);
  LoadBitmapFile(&gScratchBitmap, path);
  const int w = gScratchBitmap.Loaded() ? gScratchBitmap.Width() : width;
  const int h = gScratchBitmap.Loaded() ? gScratchBitmap.Height() : height;
  DestroyBob(bob);
  LoadScaledBob(bob, x, y, w, h, width, height, key, 0, 1, kBobAbsoluteMode, 0, 0, 0);
  UnloadBitmapFile(&gScratchBitmap);
}

}  // namespace

int32_t CardValueOf(int32_t id) {
  if (id < 0 || id > 51) return 0;
  const int32_t k = id % 13;
  return k == 0 ? kCardAce : k + 1;
}

int32_t CardSuitOf(int32_t id) {
  static const int32_t kBlockSuits[4] = {kSuitClub, kSuitDiamond, kSuitHeart, kSuitSpade};
  if (id < 0 || id > 51) return 0;
  return kBlockSuits[id / 13];
}

void CardTable::Init() {
  // 1, 2. The 52 faces and the four special records from the card sheet.
  UnloadBitmapFile(&gScratchBitmap);
  LoadBitmapFile(&gScratchBitmap, "card_temp.bmp");
  const int w = Sc(kCardCellWidth), h = Sc(kCardCellHeight);
  for (int id = 0; id < kCardRecords; ++id) {
    int col = id % 13, row = id / 13;
    if (id >= 52) {
      col = id == kCardBack ? 0 : 2;
      row = 4;
    }
    DestroyBob(&cardSprites[id]);
    CreateBobFromBitmap(&cardSprites[id], 0, 0, kCardCellWidth, kCardCellHeight, w, h, 0, 1, &col,
                        &row);
    Card& c = cards[id];
    c.piece.shapeBob = &cardSprites[id];
    c.value = CardValueOf(id);
    c.suit = CardSuitOf(id);
    c.faceUp = 1;
  }
  if (Surface* red = cardSprites[kCardRedOverlay].frames[0]) FillSurface(red, 0xF800, nullptr);
  if (Surface* outline = cardSprites[kCardStackOutline].frames[0]) {
    FillSurface(outline, 0x7BCF, nullptr);
    const Rect bar{0, 0, w, 2};
    FillSurface(outline, 0x2945, &bar);
  }
  UnloadBitmapFile(&gScratchBitmap);

  // 3. The table textures and the dominoes' interface sprites.
  LoadPicture(&tableTexture, "ZelArt/cards/tables/marbel/tabletexture.bmp", 0, 0, 800, 600, 0);
  LoadPicture(&dominoesTable, "ZelArt/dominos/table.bmp", 0, 0, 800, 600, 0);
  LoadPicture(&playTableTexture, "ZelArt/cards/tables/marbel/tabletexture.bmp", 0, 0, 800, 600, 0);
  LoadPicture(&stackTexture, "ZelArt/cards/tables/marbel/stacktexture.bmp", 0, 0, 512, 512, 0);
  LoadPicture(&dominoes.exitButton, "ZelArt/dominos/d_b_exit.bmp", 670, 5, 128, 50, 0xFF);
  LoadPicture(&dominoes.playersPanel, "ZelArt/dominos/d_players.bmp", 0, 0, 660, 68, 0xFFDF);
  LoadPicture(&dominoes.lineSprite, "ZelArt/dominos/d_line.bmp", 0, 0, 4, 69, 0xFFDF);

  // 4. The box outlines of the card screens.
  boxFrames.AllocItems();
  boxFrames.SetEdgeBobs();

  // 5. The card arena: its own rule block, 42 x 38 cells of 20 pixels from (0, 0).
  GameTypeSettings& s = gCardArenaSettings;
  s.spinSensitivity = 2.0f;
  s.dropSensitivity = 10;
  s.xSensitivity = 6.0f;
  s.smartShadow = 0;
  s.animateArena = 1;
  s.realTimeMode = 1;
  s.wrapAround = 0;
  s.autoAlign = 0;
  s.activeSpeed = 1.0f;
  s.animationSpeed = 2.0f;
  s.music = 1;
  s.shapeCount = 1;
  if (gSpareArena.settings != &gCardArenaSettings) gSpareArenaOwnSettings = gSpareArena.settings;
  gSpareArena.settings = &gCardArenaSettings;
  gSpareArena.originX = 0;
  gSpareArena.originY = 0;
  gSpareArena.cellSize = Sc(20);
  gSpareArena.columns = 42;
  gSpareArena.rows = 38;

  // 6. The tokens.
  for (int id = 0; id < kCardRecords; ++id) {
    Player& p = cards[id].piece;
    p.shapeIndex = id;
    p.hasShape = 1;
    p.spawnRow = p.spawnColumn = 0;
    p.subX = p.subY = 0;
    p.shapeKind = kCardKindFull;
    p.seat = &gCardSeat;
    p.arena = &gSpareArena;
    pieceAlpha[id] = 0;
  }
  pieceAlpha[kCardBlank] = 1;
  pieceAlpha[kCardRedOverlay] = 60;
  pieceAlpha[kCardStackOutline] = 0;

  // 7. The cascade starts with the card back.
  cascade.Start(0, 0, &cardSprites[kCardBack]);
  cascade.step = 6;
  cascade.stepInc = 0;
  gCards = cards;

  // 8. The card chooser's titles, their letters cut from the table texture.
  if (frontEnd) {
    BitmapFont& f = frontEnd->listFont;
    f.FreeTextImages();
    f.glyphSize = Sc(50);
    struct Title {
      const char* name;
      int y;
    };
    static const Title kTitles[7] = {{"spades", 40},  {"black jack", 40}, {"aces high", 40},
                                     {"golf", 40},    {"calculation", 40}, {"solitary", 30},
                                     {"black hole", 30}};
    for (int i = 0; i < 7; ++i) {
      const int tw = f.MeasureText(kTitles[i].name, Sc(50));
      const int x = Sc((760 - tw) / 2 + 20);
      f.BuildTextImage(kTitles[i].name, x, Sc(kTitles[i].y), &tableTexture, 0, 0, 800, 600, 1, i, -1);
    }
    f.BuildTextImage("pyrimad", Sc(100), Sc(35), &tableTexture, 0, 0, 800, 600, 1, 7, -1);
    f.SetTextImageVisible(1, 0, 7);
    tableTexture.x = tableTexture.y = 0;
  }

  // 9. The dominoes' art.
  dominoes.LoadArt();
}

void CardTable::ReleaseArt() {
  ReleaseCardforgeStacks();
  for (Card& c : cards) c.piece.shapeBob = nullptr;
  for (BOB& b : cardSprites) DestroyBob(&b);
  DestroyBob(&tableTexture);
  DestroyBob(&dominoesTable);
  DestroyBob(&playTableTexture);
  DestroyBob(&stackTexture);
  dominoes.ReleaseArt();
  boxFrames.FreeItems();
  cascade.Stop();
  if (frontEnd) frontEnd->listFont.FreeTextImages();
  gCards = nullptr;
}

int CardTable::DrawPlayTable() {
  SetBobPosition(&playTableTexture, 0, 0);
  return DrawBobScaled(&playTableTexture, Sc(800), Sc(600), gBackBuffer, 0);
}

int CardTable::DrawEditorTable() {
  SetBobPosition(&tableTexture, 0, 0);
  return DrawBobScaled(&tableTexture, Sc(800), Sc(600), gBackBuffer, 0);
}

void CardTable::DrawCardSprite(int32_t id, int x, int y) {
  if (id < 0 || id >= kCardRecords) return;
  const Card& c = cards[id];
  const int32_t shown = c.faceUp ? id : kCardBack;
  BOB* bob = cards[shown].piece.shapeBob;
  if (!bob) return;
  SetBobPosition(bob, x, y);
  const bool small = c.piece.shapeKind == kCardKindSmall;
  const int alpha = pieceAlpha[shown];
  if (small) {
    const int w = Sc(kSmallCardWidth), h = Sc(kSmallCardHeight);
    if (alpha) DrawBobScaledAlpha(bob, w, h, gBackBuffer, alpha);
    else DrawBobScaled(bob, w, h, gBackBuffer, 0);
  } else if (alpha) {
    DrawBobAlpha(bob, gBackBuffer, alpha, 0, 0);
  } else {
    DrawBob(bob, gBackBuffer);
  }
}
