// The cascade: a sprite drawn with a trail of copies stepping away from it.
#include "tablegames/CascadeSprite.h"

#include "engine/BobDraw.h"
#include "engine/Display.h"
#include "platform/Random.h"

// Draws a cloned sprite over a trail of its own copies; a failed Start still drops the earlier
// clone, leaving Update idle.
CascadeSprite::~CascadeSprite() { Stop(); }

int CascadeSprite::Start(int a, int b, const BOB* source) {
  Stop();
  if (!source || !source->state) return 0;
  if (!CloneBob(source, &sprite)) return 0;
  startX = a == -1 ? plat::Random() % 40 : a;
  startY = b == -1 ? plat::Random() % 30 : b;
  active = 1;
  return 1;
}

int CascadeSprite::Update() {
  if (!active) return 0;
  const int every = drawEvery > 0 ? drawEvery : 1;
  const int x = sprite.x, y = sprite.y;
  // Length 5 with step 2 draws offsets 5, 3 and 1; length 0 draws no copies.
  for (int k = trailLength; k >= 1; k -= every) {
    sprite.x = x + k * velocityX;
    sprite.y = y + k * velocityY;
    DrawBob(&sprite, gBackBuffer);
  }
  // The loop moved the sprite itself, so without this each frame would start from the last copy's
  // place.
  sprite.x = x;
  sprite.y = y;
  DrawBob(&sprite, gBackBuffer);
  return 1;
}

void CascadeSprite::Stop() {
  if (sprite.state) DestroyBob(&sprite);
  sprite = BOB{};
  active = 0;
}
