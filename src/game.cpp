/*
 * Rebuilds the runtime and the registry from an empty state, so setup can be run again without
 * keeping earlier registrations. Clearing comes first, then the globals and kinds, and last the
 * subsystems, which add their parts to the same two objects.
 */
#include "game.hpp"

#include "core/globals.hpp"
#include "core/kinds.hpp"
#include "core/register.hpp"
#include "gameplay/register_gameplay.hpp"
#include "render/register_render.hpp"
#include "services/register_services.hpp"
#include "story/register_story.hpp"
#include "ui/register_hud.hpp"
#include "ui/register_ui.hpp"

namespace game {

void setup() {
    rt::Runtime& r = rt::runtime();
    rt::Registry& reg = rt::registry();
    r.reset();
    reg.clear();
    reset_globals();
    define_game_kinds(r);
    r.set_first_in_begin_step(static_cast<int>(KindId::oController));
    register_startup(r, reg);
    register_tables(r, reg);
    register_save(r, reg);
    register_text(r, reg);
    register_models(r, reg);
    register_gameplay(r, reg);
    register_render(r, reg);
    register_ui(r, reg);
    register_hud(r, reg);
    register_story(r, reg);
    register_services(r, reg);
}

}  // namespace game
