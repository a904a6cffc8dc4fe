/*
 * Checks the floating texts, made by direct call and through the script registry, and the side
 * limits of the hero's road. The text tests read back the first live instance and compare its
 * fields with the creation arguments, so a swapped argument shows up.
 */
#include "fixture.hpp"

#include "gameplay/actors/oDamageText.hpp"

TEST_F(RunTest, UntilTheMenusRegisterTheirServicesDoTheLeast) {
    create_damage_text(10, 20, 30, "+40", 255, 65280, 1.5);
    auto* t = rt::first<oDamageText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 10);
    EXPECT_EQ(t->y, 20);
    EXPECT_EQ(t->z, 30);
    EXPECT_EQ(t->txt, "+40");
    EXPECT_EQ(t->colorUp, 255);
    EXPECT_EQ(t->colorDown, 65280);
    EXPECT_EQ(t->size, 1.5);

    // The first argument lands in m and the others in xs, ys and zs, while z starts equal to zs.
    create_vtext(7, 1, 2, 3);
    auto* v = rt::first<oVtext>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->z, 3);
    EXPECT_EQ(v->xs, 1);
    EXPECT_EQ(v->ys, 2);
    EXPECT_EQ(v->zs, 3);
    EXPECT_EQ(v->m, 7);

    EXPECT_EQ(hooks().ui.button_pressed_3d(0, 0, 2000, 2000), 0);
}

TEST_F(RunTest, TheRunnerScriptsMakeTheFloatingTexts) {
    auto call = [](const char* name, std::vector<rt::Value> args) {
        const rt::Script* s = rt::registry().script(name);
        EXPECT_NE(s, nullptr) << name;
        // EXPECT_NE does not leave the lambda, so a missing script yields 0 here instead of a null
        // dereference.
        return s ? (*s)(args) : rt::Value(0.0);
    };
    call("create_damage_text", {rt::Value(1.0), rt::Value(2.0), rt::Value(3.0), rt::Value(std::string("-5")),
                                rt::Value(255.0), rt::Value(255.0), rt::Value(2.0)});
    ASSERT_NE(rt::first<oDamageText>(), nullptr);
    EXPECT_EQ(rt::first<oDamageText>()->txt, "-5");
    call("create_vtext", {rt::Value(0.0), rt::Value(4.0), rt::Value(5.0), rt::Value(6.0)});
    ASSERT_NE(rt::first<oVtext>(), nullptr);
    EXPECT_EQ(rt::first<oVtext>()->zs, 6);
}

TEST_F(RunTest, TheHeroStaysOnTheRoad) {
    start();
    hero().x = 190;
    hero().hsped = 30;
    frame();
    EXPECT_EQ(hero().x, 200);
    hero().hsped = -500;
    frame();
    EXPECT_EQ(hero().x, -200);
}
