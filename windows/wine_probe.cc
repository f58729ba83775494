// The program by which the build finds out whether this machine runs a
// platform's programs under wine (windows/wine_probe.cmake).
#include <cstdio>

int main() {
  std::puts("pairheap wine probe");
  return 0;
}
