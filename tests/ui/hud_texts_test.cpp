// The floating texts' creators through the hooks that the actors of play call, the halo
// mesh's rebuild on request, and the runner scripts.
#include "hud_fixture.hpp"

#include "gameplay/actors/oDamageText.hpp"
#include "render/oAlphaDraw.hpp"
#include "ui/hud_rings.hpp"

namespace {

TEST_F(Hud, FloatingNumbersCarryTheirCallersTextColoursAndSize) {
    struct Event {
        const char* name;
        std::string text;
        double up, down, size;
    };
    // The four events of play and what each asks for.
    const Event events[] = {
        {"bullet, critical", "-" + cost2kmb(1250), 255, 255, 2},
        {"laser tick", "-" + cost2kmb(40), 12352255, 16735926, 2},
        {"rocket or blast", "-" + cost2kmb(300), 7861759, 3314431, 2},
        {"heal", "+" + cost2kmb(15), 8716222, 1158474, 0.5},
    };
    for (const Event& e : events) create_damage_text(10, 20, 30, e.text, e.up, e.down, e.size);
    std::vector<oDamageText*> made;
    rt::for_each<oDamageText>([&](oDamageText& d) { made.push_back(&d); });
    ASSERT_EQ(made.size(), std::size(events));
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->txt, events[i].text) << events[i].name;
        EXPECT_EQ(made[i]->colorUp, events[i].up) << events[i].name;
        EXPECT_EQ(made[i]->colorDown, events[i].down) << events[i].name;
        EXPECT_EQ(made[i]->size, events[i].size) << events[i].name;
        EXPECT_EQ(made[i]->x, 10);
        EXPECT_EQ(made[i]->y, 20);
        EXPECT_EQ(made[i]->z, 30);
    }
    EXPECT_EQ(made[0]->txt, "-1.2K");
}

TEST_F(Hud, TheRewardMarkerStartsWhereItIsMadeWhateverTheModel) {
    create_vtext(7, -40, 500, 60);
    oVtext* v = rt::first<oVtext>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, -40);
    EXPECT_EQ(v->y, 500);
    EXPECT_EQ(v->z, 60);
    EXPECT_EQ(v->xs, -40);
    EXPECT_EQ(v->ys, 500);
    EXPECT_EQ(v->zs, 60);
}

TEST_F(Hud, TheHaloMeshIsRebuiltOnlyOnRequestAndTurnsFasterWhenFull) {
    auto* pass = rt::first<oAlphaDraw>();
    if (!pass) pass = rt::create<oAlphaDraw>(0, 0);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->brainformVbuffRebuild, 1);  // the pass starts without a mesh
    draw_brainform_loading(*hero, 0.5, 1);
    EXPECT_EQ(pass->brainformVbuffRebuild, 0);  // the draw that rebuilt the mesh took the request
    EXPECT_EQ(gfx::vertex_buffer_count(brainform_halo_buffer()), 6 * 2 * 6);  // six quads a side
    EXPECT_NEAR(hero->brainformLoadingDir, 2 + 4 * 0.5, 1e-9);
    draw_brainform_loading(*hero, 1, 1);  // a new charge, no request: the stored mesh
    EXPECT_EQ(gfx::vertex_buffer_count(brainform_halo_buffer()), 6 * 2 * 6);
    EXPECT_NEAR(hero->brainformLoadingDir, 4 + 6, 1e-9);
    pass->brainformVbuffRebuild = 1;
    draw_brainform_loading(*hero, 1, 1);
    EXPECT_EQ(gfx::vertex_buffer_count(brainform_halo_buffer()), 12 * 2 * 6);
}

TEST_F(Hud, TheRunnerScriptsReachTheHud) {
    auto call = [](const char* name, std::vector<rt::Value> args) {
        const rt::Script* s = rt::registry().script(name);
        EXPECT_NE(s, nullptr) << name;
        return s ? (*s)(args) : rt::Value(0.0);
    };
    call("choose_abilities", {});
    EXPECT_EQ(ui->abilitiesRoulette, 1);
    EXPECT_EQ(c->abilitiesListSpin.size(), 3u);
    call("show_level_title", {});
    EXPECT_EQ(ui->leveltitlef, 0.01);
}

}  // namespace
