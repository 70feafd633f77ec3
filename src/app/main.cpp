#include <cstdio>

int main() {
  std::puts("firecrew: the engine builds; scenes and the window come next.");
  return 0;
}
