#pragma once

#include <filesystem>
#include <vector>

namespace cardferry::ui {

// What the window takes from the command line: the sources named on it, in order, and the game
// folder named with --game (empty when none was). The window's other options have no effect.
struct WindowStart {
    std::vector<std::filesystem::path> files;
    std::filesystem::path game;
};

}  // namespace cardferry::ui
