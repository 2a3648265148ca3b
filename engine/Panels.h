#pragma once
// Drawing between sprites and text: alpha-blended bars and lines written
// straight into the locked back buffer, rectangle outlines, panels with an
// optional texture, labelled hover buttons, blended borders, colour ramps and
// filled triangles.
#include <cstdint>

#include "engine/Bob.h"
#include "engine/Display.h"

extern BOB gPanelTexture;          // tiled over panels at low alpha (when created)
extern uint32_t gPanelNoTexture;   // panels without the texture while set
extern uint32_t gPanelColor;       // default overlay colour of the hover button
// The one-frame sprite filled with the panel colour and drawn stretched to
// each panel; its owner (the front-end object) points it here, and it is made
// at its first use. Without it, panels draw no fill sprite.
extern BOB* gPanelBob;
// The panel sprite, made when it is not yet (null without an owner): pages
// fill its frame with a colour and draw it stretched to make a translucent
// box of their own.
BOB* PanelSprite();
// gButtonHover (the hover result of the last hover button) is one of the
// input latches (engine/Input.h).

struct ColorRamp {
  int32_t count = 0;
  float colors[32][3] = {};  // red, green, blue on 0..1
};

// One pixel blended toward the colour by alpha (0..255), each component
// (p x (255 - a) + c x a) >> 8.
uint16_t BlendPixel565(uint16_t pixel, uint16_t colour, int alpha);

int DrawBlendedLine(int x0, int y0, int x1, int y1, uint16_t colour, uint16_t* memory, int32_t pitch,
                    int alpha);
int DrawBar(int x, int y, int length, int thickness, uint16_t colour, int vertical, int alpha);
int DrawRectOutline(int x, int y, int width, int height, uint16_t colour, int thickness);
int DrawRoundedBox(Surface* surface, int x, int y, int width, int height, uint16_t fill,
                   uint16_t border, int alpha, int borderAlpha, int textureAlpha, int borderFlag,
                   int method);
int DrawHoverButton(const char* text, int x, int y, int width, int height, int row, int rowStep,
                    int baseAlpha, int hoverAlpha, uint32_t textColour, int textAlpha, int textDx,
                    int textDy, int fontHeight, uint16_t fill, int overlayTextureAlpha, int centred,
                    int overlayAlpha, int32_t overlayColour, int ignored, uint16_t border,
                    int borderFlag, int borderAlpha, int method);
// How a hover button's text is made to read over what its box leaves on
// the screen (a translucent box shows the game in play through it): as it
// is given (DrawHoverButton); in its given colour, on a band under a line
// where what lies there would not let it read; or black or white by what
// lies there (`textColour` not used), on a band where neither reads
// (engine/TextBacking.h).
enum class HoverInk { kGiven, kBanded, kBlackOrWhite };
// DrawHoverButton with its text made to read as `ink` asks.
int DrawHoverButtonInked(HoverInk ink, const char* text, int x, int y, int width, int height, int row, int rowStep,
                         int baseAlpha, int hoverAlpha, uint32_t textColour, int textAlpha, int textDx, int textDy,
                         int fontHeight, uint16_t fill, int overlayTextureAlpha, int centred, int overlayAlpha,
                         int32_t overlayColour, int ignored, uint16_t border, int borderFlag, int borderAlpha,
                         int method);
int DrawBlendedBorder(Surface* surface, Rect rect, uint16_t colour, int thickness, int alpha);
int DrawColorBar(int ignored, int x, int y, int width, int height, const ColorRamp& ramp);
int FillGradientPolygon(uint16_t* memory, int32_t pitch, uint16_t colour, float x0, float y0,
                        float x1, float y1, float x2, float y2);

// The race opponent the race menu shows: 0 the computer, 1 a recorded run.
extern int32_t gRaceOpponent;
// The guide art's sprites, one per illustration piece; their owner (the game
// object, which loads them with the game's assets) points them here.
extern BOB* gGuideBobs;
extern int32_t gGuideBobCount;
// Draws illustration `number` of the guide art (the race gauges and
// power-ups) at its fixed place; returns 1.
int DrawMenuBackdrop(int number);
