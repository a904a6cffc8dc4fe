/*
 * Starts the desktop loop with the default options and game::setup as its boot step.
 */
#include "game.hpp"
#include "platform/app/app.hpp"

int main() {
    app::Options opt;
    return app::run_desktop(opt, [] { game::setup(); });
}
