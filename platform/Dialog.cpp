#include "Dialog.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "Encoding.h"
#include "Window.h"

namespace plat {

void ShowMessageBox(std::string_view caption, std::string_view text) {
  const std::string c = Cp1252ToUtf8(caption);
  const std::string t = Cp1252ToUtf8(text);
  if (!IsHeadless() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
}

}  // namespace plat
