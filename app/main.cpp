/*
 * Hands control to WinMain and returns its result as exit code.
 */
#include "app/Shell.h"

int main() { return WinMain(); }
