#include "scenario/runner.hpp"

#include "game.hpp"

namespace scenario {

int run(const std::vector<std::string>& args) {
    game::setup();
    return 0;
}

}  // namespace scenario
