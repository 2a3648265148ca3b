/*
 * Exchanges clipboard text as Windows-1252, converting to and from SDL's UTF-8 while SDL video
 * runs and using a string of the process otherwise.
 */
#include "Clipboard.h"

#include <SDL.h>

#include "Encoding.h"

namespace plat {

namespace {
bool gHasOwnText = false;
std::string gOwnText;  // Windows-1252
}  // namespace

bool GetClipboardText(std::string* out) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!gHasOwnText) return false;
    *out = gOwnText;
    return true;
  }
  if (!SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  *out = Utf8ToCp1252(text);
  // SDL hands over an allocated copy, which is freed after the conversion.
  SDL_free(text);
  return true;
}

bool SetClipboardText(std::string_view cp1252) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    gOwnText.assign(cp1252);
    gHasOwnText = true;
    return true;
  }
  return SDL_SetClipboardText(Cp1252ToUtf8(cp1252).c_str()) == 0;
}

}  // namespace plat
