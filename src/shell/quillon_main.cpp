#include <cstdio>

int main() {
  std::puts("quillon: not built yet");
  return 0;
}
