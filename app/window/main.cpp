// deepfold: the game in a window.
#include <iostream>

#include "app/window/WindowGame.h"

int main(int argc, char** argv) {
    return window::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
