#pragma once
// The headless scenario runner: runs the game with the null or GL backends, scripted
// input, a fixed frame step, and writes frames and state.

#include <string>
#include <vector>

namespace scenario {

// Runs the runner with command-line arguments (without the program name); returns the
// process exit status. Output lines go to out, errors to err.
int run(const std::vector<std::string>& args);

}  // namespace scenario
