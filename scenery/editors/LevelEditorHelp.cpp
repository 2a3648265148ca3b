// The picture-level editor's six help pages: a framed title band and page,
// the texts of the page on show, and the buttons that page through them or
// go back to the picture page.
#include "scenery/editors/LevelEditorHelp.h"

#include "common/FrontEnd.h"
#include "engine/BobDraw.h"
#include "engine/BoxFrames.h"
#include "engine/ControlWatch.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/PressRecord.h"
#include "scenery/editors/EditorDraw.h"
#include "scenery/editors/LevelEditor.h"
#include "tumblix/GameWorld.h"

// Index into kLevelHelpTexts, counted from 0. "exit" leaves it as it is, so the next visit opens
// on the page last read.
int32_t gHelpPage = 0;

// Each entry is x, y, text size, wrap width and text, in units of the 800 x 600 layout that S()
// scales when drawing. Pages with fewer texts than kLevelHelpTextsPerPage are filled up with
// zeroed entries, whose null text ends the page. Positions are fixed and nothing moves down when a
// text grows: on the first page the opening paragraph has the 280 units from y 60 to the heading
// at 340, and a longer one would run into it.
const LevelHelpText kLevelHelpTexts[kLevelHelpPages][kLevelHelpTextsPerPage] = {
    {
        {12, 60, 18, 780,
         "the level editor makes levels for tumblix, the pictures drawn behind and around the arena "
         "while the game is played. one file holds the information of all the pictures of a level, where "
         "each picture is, how large it is, how it moves and how it is drawn. a level can have up to 30 "
         "pictures, and each picture can have any number of alternate pictures and up to 10 frames. a frame "
         "holds a complete second set of settings for a picture, which is useful when its alternate pictures "
         "differ in size or in animation. for example, a sky picture can have 4 frames, each with its own "
         "bitmap, size and speed. each time the level loads, one of the 4 is picked at random, so the sky "
         "looks different from one game to the next."},
        {12, 340, 22, 780, "how to use"},
        {12, 365, 16, 780,
         "copy your bitmap pictures into the level edit directory of the ZelArt folder and name them pic0.bmp, "
         "pic1.bmp, pic2.bmp and so on. alternate pictures and alternate frames are named as in the table below."},
        {155, 435, 20, 300, "picture name"},
        {410, 435, 20, 300, "alternate picture name "},
        {12, 455, 20, 200, "original"},
        {12, 480, 20, 200, "frame 1"},
        {12, 505, 20, 200, "frame 2"},
    },
    {
        {12, 60, 20, 780, "singel picture / animation"},
        {12, 85, 16, 780,
         "set the number of frames of an animation and the number of rows and columns of cells it is cut "
         "from. for a single picture set frames, rows and columns to 1."},
        {12, 175, 20, 780, "x/y     position"},
        {12, 195, 16, 780,
         "the screen is 800 x 600 pixels. x and y place the top left corner of the picture on the screen. "
         "for a moving picture set x-speed and y-speed to the pixels it moves each step."},
        {12, 270, 20, 780, "width/height"},
        {12, 290, 16, 780,
         "width and height are the original size of the picture in its bitmap, and for an animation the size "
         "of one cell. scaled width and scaled height give the size the picture is drawn at in the game."},
        {12, 350, 20, 780, "clipping"},
        {12, 370, 16, 780,
         "the picture is drawn only inside its clipping box, from tl-x, tl-y (top left) to br-x, br-y "
         "(bottom right). set clip to arena to 1 to clip the picture to the arena."},
        {12, 440, 20, 780, "flip / animation mode"},
        {12, 460, 16, 780,
         "flip mode 1 or 2 mirrors the picture, and 3 or 4 flips it as a tile. animation mode 1 or 2 plays the "
         "animation at its animation speed, where a speed of 0 is the fastest."},
    },
    {
        {12, 60, 20, 780, "alt pic / alt frame"},
        {12, 85, 16, 780,
         "alt pic is the number of alternate pictures. with alt frame set to 1, the alternates of an "
         "animation can be single pictures, shown when they are one cell large."},
        {12, 175, 20, 780, "scroll pic / abs mode"},
        {12, 195, 16, 780,
         "with scroll pic 1 the picture moves with the scrolling of the level, with 0 it stays fixed on the "
         "screen. set abs mode to 1 for a single picture and to 0 for an animation whose cells start at (1,1)."},
        {12, 265, 20, 780, "scrolling offset"},
        {12, 285, 16, 780, "the x, y, w and h offsets are added to the picture in the scrolling mode they belong to."},
        {12, 330, 20, 780, "use picture / draw order"},
        {12, 350, 16, 780, "use picture 1 draws the picture and 0 leaves it out. draw order changes the order of drawing."},
        {12, 390, 20, 780, "alt frame / copy / paste"},
        {12, 410, 16, 780,
         "alt frame selects the frame being edited. 0 is the default frame, 1 and up are the alternate "
         "frames. copy and paste carry all the information of a picture through the clipboard. for example, "
         "copy a picture, set alt frame to 1 and paste, then change the settings of the copy to make it an "
         "animation."},
    },
    {
        {12, 60, 20, 780, "picture source"},
        {12, 85, 16, 780,
         "to clone a picture, copy it, go to another picture and paste. keep the picture source at the number "
         "of the original picture, change the position and turn drawing on with use picture. the clone shows "
         "the bitmap of the original without loading it a second time."},
        {12, 175, 20, 780, "partical / blending effect"},
        {12, 195, 16, 780,
         "particle effect 1, 2 or 3 gives the picture a particle effect, such as an eruption. blending is "
         "meant for sky pictures and needs flip mode 1, 2, 3 or 4."},
        {12, 265, 20, 780, "alpha blending"},
        {12, 285, 16, 780, "alpha blending is slow, so turn it on only for a few small pictures."},
        {12, 340, 20, 780, "done"},
        {12, 360, 16, 780,
         "save the level, look at it in the game and adjust the values in the level detail (f3). a level.wav "
         "file in the folder of the level gives the level its sound. to keep a level, make a folder in the my "
         "levels folder of ZelArt and copy everything in the level edit folder into it."},
    },
    {
        {12, 60, 20, 780, "troubleshooter"},
        {12, 85, 16, 780,
         "if the game quits when the level loads, a picture is missing, or the width or height of a picture "
         "is wrong, or the alt pics count is wrong, or the rows, columns or frames of an animation are wrong. "
         "check each of them against the bitmaps in the folder. a picture of an animation must hold every "
         "cell that its rows and columns ask for, and each alternate picture named in the alt pics count must "
         "be there. when the cause cannot be found, set use picture to 0 on one picture at a time and save, "
         "until the level loads again."},
        {12, 235, 16, 780,
         "if a picture looks wrong in the game, make its bitmap a few pixels wider, as some widths do not load "
         "right on a surface."},
        {12, 325, 20, 780, "game specs"},
        {12, 345, 16, 780,
         "the screen is 800 x 600 pixels and the transparent colour is black (0,0,0). the arena is at (260, "
         "20), 14 columns by 28 rows of 20 pixel blocks, 280 x 560 pixels. each scrolling level moves the "
         "screen about 200 pixels, and super scrolling uses 48 rows. blending pictures are named blend1.bmp, "
         "blend2.bmp and so on, as wide as their picture and twice as tall."},
        {12, 470, 20, 780, "shape troubleshooter"},
        {12, 490, 16, 780, "see the next page for making your own shapes for tumblix."},
    },
    {
        {12, 60, 20, 450, "shape troubleshooter"},
        {12, 85, 16, 780,
         "your own shapes go in a folder of the shapes directory of ZelArt, named shape0.bmp, shape1.bmp and "
         "so on. each bitmap holds 3 animation frames in cells of 120 x 100 pixels. blocks are 20 x 20 "
         "pixels, so a line is 20 x 80. the shape turns about its exact centre in steps of 30 degrees, "
         "counter-clockwise from a fixed starting position, in 12 frames, or in 6 frames when a half.txt "
         "file is in the folder. black is transparent, unless a white.txt file in the folder makes white "
         "(255, 255, 255) transparent instead. templates to start from are in the shapes folder."},
    },
};

// File name examples for the first page only, as x, y and text. The rows at y 455, 480 and 505
// line up with "original", "frame 1" and "frame 2" in that page's texts, so the two tables must be
// moved together. The names are put together from parts: 2_pic0_1.bmp is frame 2 of picture 0,
// first alternate.
const LevelHelpName kLevelHelpNameTable[kLevelHelpNames] = {
    {180, 455, "pic0.bmp "},
    {335, 455, "pic0_1.bmp : pic0_2.bmp : pic0_3.bmp :pic0_4.bmp "},
    {180, 480, "1_pic0.bmp "},
    {335, 480, "1_pic0_1.bmp : 1_pic0_2.bmp : 1_pic0_3.bmp :1_pic0_4.bmp "},
    {180, 505, "2_pic0.bmp "},
    {335, 505, "2_pic0_1.bmp : 2_pic0_2.bmp : 2_pic0_3.bmp :2_pic0_4.bmp "},
};

// The kHelp... constants index this table, so its order must agree with them. Button() takes just
// the label and x from an entry: the height on the page is the shared kLevelHelpButtonY, and the
// width is measured from the label.
const LevelHelpButton kLevelHelpButtons[4] = {
    {"exit", 25, 65, 14},
    {"troubleshooter", 100, 120, 10},
    {"next page", 650, 120, 12},
    {"previous page", 450, 120, 12},
};

namespace {

using editor::S;

// The page backdrop stretched over a rectangle, with the box frame around it.
// What shows of the frame ends at `shownBottom`, where the next panel's
// backdrop covers it.
void FramedPanel(int y, int height, int hCells, int shownBottom) {
  // This is the front end's one shared backdrop, not a copy, so its position has to be set again
  // before each draw; the second panel moves what the first one used.
  BOB& backdrop = gFrontEnd.textBackdrop;
  SetBobPosition(&backdrop, S(5), S(y));
  DrawBobScaled(&backdrop, S(780), S(height), gBackBuffer, 0);
  // The backdrop is stretched to a size in layout units while the frame is counted in cells, so
  // the caller's height and hCells must be chosen to fit each other.
  gFrontEnd.frameSets[3].DrawBox(S(5), S(y), 39, hCells);
  NoteBoxLines("help frame", S(5), S(y), 39, hCells, "", Rect{0, 0, S(800), S(shownBottom)});
}

// Draws a button, highlighted while the pointer is over it; true when it is
// clicked. The click is then taken from both latches: "exit" draws the
// picture page in the same frame, and its "Previous" lies under "exit".
// A button is its word: lit and pressed where the word's cells are drawn.
bool Button(const LevelHelpButton& b) {
  // The box is measured at the same S(18) the label is drawn with, so the area that reacts follows
  // the word. Changing the size in one place only would leave the two apart.
  const int x = S(b.x), y = S(kLevelHelpButtonY);
  const Rect box{x, y, x + gFrontEnd.font.MeasureText(b.label, S(18)), y + S(18)};
  NotePressable(b.label, "level edit help", box);
  // The test is made with the pointer's sprite against the box, not with a single point.
  const bool over = BobOverlapsRect(&gPointerBob, box.left, box.top, box.Width(), box.Height()) != 0;
  gFrontEnd.font.DrawText(b.label, x, y, S(18), 1, over ? 3 : 1, 0);
  NoteFontText(gFrontEnd.font, b.label, x, y, S(18), "");
  // Hovering, a held button and a ready click are needed together. Without gClickReady, a button
  // held down over several frames would turn a page on each of them.
  if (!over || !gMouseButtons[0] || !gClickReady) return false;
  NotePressTaken(b.label, "level edit help", box);
  // Clearing the latch also makes the later Button calls of this frame return false. One click on
  // "next page" therefore cannot press "previous page" too, although that button is tested
  // straight afterwards.
  gClickReady = 0;
  gMouseReleased = 0;
  return true;
}

}  // namespace

// Returns 0 when "exit" is clicked and 1 while the help stays open. The texts are drawn before the
// buttons are tested, so a page change shows its texts on the next frame, while the buttons tested
// later in this frame already go by the new page.
int GameWorld::LevelEditor_Help(int) {
  // The page indexes the text table below, so a value outside it goes back to the first page
  // before it is used.
  if (gHelpPage < 0 || gHelpPage >= kLevelHelpPages) gHelpPage = 0;
  BitmapFont& font = gFrontEnd.font;

  // The title band has to come first: its frame reaches below y 50, and the page's backdrop, which
  // starts there, covers that part.
  FramedPanel(0, 50, 3, 50);
  FramedPanel(50, 540, 27, 600);
  font.DrawWrapped("level  edit  help ", S(220), S(10), S(40), S(400), 1);
  // The Note call repeats the position, size and width of the draw call before it; the two must be
  // changed together, or what is noted no longer matches the screen. The same holds for the pairs
  // below.
  NoteFontWrapped(font, "level  edit  help ", S(220), S(10), S(40), S(400), "");

  for (const LevelHelpText& t : kLevelHelpTexts[gHelpPage]) {
    // A null text marks the end of a short page; a page that uses its full number of entries ends
    // with the array instead.
    if (!t.text) break;
    font.DrawWrapped(t.text, S(t.x), S(t.y), S(t.size), S(t.width), 1);
    NoteFontWrapped(font, t.text, S(t.x), S(t.y), S(t.size), S(t.width), "");
  }
  if (gHelpPage == 0) {
    for (const LevelHelpName& n : kLevelHelpNameTable)
    {
      DrawTextGdi(n.text, S(n.x), S(n.y), 0xFFFFFF, gBackBuffer, S(14));
      NoteGdiText(n.text, S(n.x), S(n.y), S(14), "");
    }
  }

  // Leaves at once, so the other three buttons are neither drawn nor tested in the frame of the
  // click, and gHelpPage keeps its value.
  if (Button(kLevelHelpButtons[kHelpExit])) return 0;
  // Page 4 is the fifth one, which opens with the "troubleshooter" heading. Putting a page in
  // front of it means changing this number.
  if (Button(kLevelHelpButtons[kHelpTroubleshooter])) gHelpPage = 4;
  // The range test stands first, so on the last page Button() is not called at all and "next page"
  // is neither drawn nor pressable; the index cannot pass the table's end.
  if (gHelpPage < kLevelHelpPages - 1 && Button(kLevelHelpButtons[kHelpNextPage])) ++gHelpPage;
  // Reads the page after the step above: a click that goes from page 0 to 1 already draws
  // "previous page" in the same frame, and on page 0 it stays hidden.
  if (gHelpPage >= 1 && Button(kLevelHelpButtons[kHelpPreviousPage])) --gHelpPage;
  return 1;
}
