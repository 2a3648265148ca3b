#pragma once
// Screen transitions: when the screen changes, a snapshot of the old screen
// is drawn over the new one, and one of 13 effects uncovers the new screen
// over a few dozen frames (wipes, corners, shutters, a square, a zoom).
// Transitions run only while the live "Screen Swipe" setting is on.
#include <cstdint>

#include "engine/Bob.h"

// The effects, by their number in gTransitionEffect.
enum TransitionEffect : int32_t {
  TransitionWipeRight = 0,              // uncovered from the left edge rightwards
  TransitionWipeUp = 1,                 // from the bottom edge upwards
  TransitionWipeLeft = 2,               // from the right edge leftwards
  TransitionWipeDown = 3,               // from the top edge downwards
  TransitionCornerBottomRight = 4,      // a rectangle growing from a corner
  TransitionCornerBottomLeft = 5,
  TransitionCornerTopRight = 6,
  TransitionCornerTopLeft = 7,
  TransitionQuadrantsFromCentre = 8,    // top-left and bottom-right quadrants grow outwards
  TransitionShutterVertical = 9,        // bands closing from the top and bottom edges
  TransitionShutterHorizontal = 10,     // bands closing from the left and right edges
  TransitionSquareFromCentre = 11,      // a square growing from the centre
  TransitionZoom = 12,                  // a shape zooming from the centre
};
constexpr int kTransitionEffects = 13;

extern uint8_t gTransitionActive;       // a transition runs; the frame clears it at the end
extern int32_t gTransitionEffect;       // the effect played, 0..12
// Pixels uncovered so far by effects 0..11, 1 while the zoom runs; 0 when
// the transition has finished.
extern int32_t gTransitionCounter;
extern int32_t gTransitionStep;         // 15: pixels added per frame by effects 0..11
extern uint8_t gTransitionJustStarted;  // the zoom sets itself up when it finds this set
extern uint32_t gTransitionRequest;     // a random transition at the end of the frame

// The live "Screen Swipe" setting: transitions start and play only while the
// word it points at is nonzero (null reads as off). The start-up points it
// at the game type's setting.
extern const int32_t* gScreenSwipe;
bool ScreenSwipeOn();

// The 800 x 600 snapshot sprite of two frames (colour key 0xF81F) and the
// zoom's shape sprite (colour key 0); the start-up creates both and the
// shutdown destroys them.
extern BOB gScreenBob;
extern BOB gTransitionZoomBob;
// Frame 0 of gScreenBob: the snapshot mixed and drawn each frame; frame 1:
// an untouched copy of the old screen, which the zoom starts from each frame.
Surface* TransitionSurface(int n);

struct TransitionZoomState {
  int32_t shapeRect[4] = {0, 0, 500, 500};  // the shape image in the zoom sprite's frame 0
  int32_t destination[4] = {};              // the square it is drawn into this frame
  float scale = 1.0f;
  float increment = 1.0f;
  float endSize = 800.0f;
  float baseWidth = 50.0f, baseHeight = 50.0f;
};
extern TransitionZoomState gTransitionZoom;

// With "Screen Swipe" on: starts `effect` (-1 picks one of the 13 at
// random) over a snapshot of the back buffer. The counter is kept: an effect
// started while another runs goes on from where that one was. Effects
// outside -1..12 start nothing.
void StartTransition(int effect);
// With "Screen Swipe" on: marks a transition running, starts a random one
// and returns 1; otherwise 0.
int StartRandomTransition();
// One frame of the running effect, over the screen just drawn.
void PlayTransition();
// Both snapshot frames become a copy of the source's screen.
void SnapshotScreen(Surface* source);
// The surface over the whole back buffer, its colour-key pixels letting the
// back buffer show.
void BlitTransitionStep(Surface* surface);
