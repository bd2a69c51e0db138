#include <cstdio>

int main() {
  std::puts("install: not built yet");
  return 0;
}
