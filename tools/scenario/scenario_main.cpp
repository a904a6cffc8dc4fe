/*
 * Hands the arguments after the program name to run() and exits with its status.
 */
#include "scenario/runner.hpp"

int main(int argc, char** argv) {
    return scenario::run(std::vector<std::string>(argv + 1, argv + argc));
}
