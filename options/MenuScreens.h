#pragma once
// The screens object: option pages, controller pages, choosers and the main menu.
class MenuScreens {
 public:
  virtual ~MenuScreens() = default;
  // Frees the options art loaded at start-up.
  void ReleaseArt();
};
