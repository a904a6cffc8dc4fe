// The desktop dialog overlay: typing into a text input, confirming and cancelling, and a
// message closed by a click, with the keyboard kept from the game while a dialog is open.
#include "platform/app/dialog_overlay.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/dialogs.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {
SDL_Event text_event(const char* t) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::strncpy(ev.text.text, t, sizeof ev.text.text - 1);
    return ev;
}
SDL_Event key_event(SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    return ev;
}
SDL_Event click_event() {
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    return ev;
}
}  // namespace

TEST(DialogOverlay, TextInputTypesDeletesWholeCharactersAndConfirms) {
    sys::clear_dialogs();
    int id = sys::get_string_async("Your name", "Al");
    EXPECT_TRUE(app::overlay::handle_event(text_event("ё")));
    EXPECT_STREQ(app::overlay::typed_text(), "Alё");
    EXPECT_TRUE(app::overlay::handle_event(key_event(SDLK_BACKSPACE)));  // both bytes of the letter
    EXPECT_STREQ(app::overlay::typed_text(), "Al");
    EXPECT_TRUE(app::overlay::handle_event(key_event(SDLK_a)));  // kept from the game
    EXPECT_FALSE(app::overlay::handle_event(click_event()));     // a click on a text input goes on
    EXPECT_TRUE(app::overlay::handle_event(key_event(SDLK_RETURN)));
    EXPECT_TRUE(sys::pending_dialogs().empty());
    EXPECT_FALSE(sys::answer_dialog(id, 1, "again"));  // answered once only
    EXPECT_FALSE(app::overlay::handle_event(key_event(SDLK_a)));  // no dialog: the game has the keys
}

TEST(DialogOverlay, MessagesCloseOnAClickAndTheNextOneOpens) {
    sys::clear_dialogs();
    sys::show_message_async("first");
    sys::get_string_async("second", "x");
    EXPECT_TRUE(app::overlay::handle_event(click_event()));
    auto left = sys::pending_dialogs();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].text, "second");
    app::overlay::handle_event(text_event("y"));
    EXPECT_STREQ(app::overlay::typed_text(), "xy");  // starts from its own default text
    app::overlay::handle_event(key_event(SDLK_ESCAPE));
    EXPECT_TRUE(sys::pending_dialogs().empty());
    rt::runtime().reset();
}
