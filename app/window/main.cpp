// deepfold: the game in a window.
#include <cstdio>

int main() {
    std::puts("The window is not built yet; use deepfold-cli (see `deepfold-cli --help`).");
    return 0;
}
