// Sonavox, the companion radio program of Pexmora.
#include "sonavox/ui/Window.h"

int main(int argc, char** argv) { return sonavox::ui::RunProgram(argc, argv); }
