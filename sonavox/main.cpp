// Sonavox, the companion radio program of Pexmora.
#include <cstdio>

int main() {
  std::puts("Sonavox: the companion radio program is not built yet.");
  return 0;
}
