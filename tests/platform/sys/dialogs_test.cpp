/*
 * Drives the asynchronous dialogs without a user: a request returns an id and joins the pending
 * list, answer_dialog removes it and posts an event, and deliver hands that event to the Catcher.
 * The pending list and the Catcher's record both outlive a test, so each test clears them first.
 * Checks then cover the order of the list, the event's fields and which answers carry a number.
 */
#include "platform/sys/dialogs.hpp"
#include "async_catcher.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Dialogs, PendingUntilAnsweredThenOneEvent) {
    testing_async::install_catcher();
    sys::clear_dialogs();
    int ask = sys::get_string_async("Copy this:", "log text");
    int tell = sys::show_message_async("Error: save corrupted (HM)");
    EXPECT_NE(ask, tell);

    auto pending = sys::pending_dialogs();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].id, ask);
    EXPECT_EQ(pending[0].kind, sys::DialogKind::text_input);
    EXPECT_EQ(pending[0].text, "Copy this:");
    EXPECT_EQ(pending[0].default_text, "log text");
    EXPECT_EQ(pending[1].id, tell);
    EXPECT_EQ(pending[1].kind, sys::DialogKind::message);
    EXPECT_EQ(pending[1].text, "Error: save corrupted (HM)");
    // Opening a dialog posts nothing; only an answer does.
    EXPECT_TRUE(testing_async::deliver().empty());

    ASSERT_TRUE(sys::answer_dialog(ask, 1, "typed"));
    ASSERT_EQ(sys::pending_dialogs().size(), 1u);
    EXPECT_EQ(sys::pending_dialogs()[0].id, tell);
    // This refers to the Catcher's own vector, which grows with later deliveries, so the sizes
    // checked further down are running totals.
    const auto& seen = testing_async::deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, rt::AsyncType::dialog);
    EXPECT_EQ(seen[0].data["id"], ask);
    EXPECT_EQ(seen[0].data["status"], 1);
    EXPECT_EQ(seen[0].data["result"], "typed");

    // An id that is not pending (answered already, or never opened) posts nothing.
    EXPECT_FALSE(sys::answer_dialog(ask, 0, "again"));
    EXPECT_FALSE(sys::answer_dialog(-1, 0, ""));
    EXPECT_EQ(testing_async::deliver().size(), 1u);

    ASSERT_TRUE(sys::answer_dialog(tell, 0, ""));
    EXPECT_EQ(testing_async::deliver().back().data["status"], 0);
    EXPECT_TRUE(sys::pending_dialogs().empty());
}

}  // namespace

namespace {

TEST(Dialogs, NumberPromptAnswersCarryAValueOnlyForOneFiniteNumber) {
    testing_async::install_catcher();
    sys::clear_dialogs();
    struct Case {
        const char* typed;
        bool has_value;
        double value;
    };
    // The whole text must be one number. Surrounding spaces are accepted, but trailing letters are
    // not, and 1e999 is too large for a double, so it counts as not finite.
    const Case cases[] = {
        {"45", true, 45}, {" -1 ", true, -1}, {"2.5", true, 2.5}, {"", false, 0}, {"abc", false, 0},
        {"12abc", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"1e999", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // Delivering before clearing drains events still queued, so the count below belongs to
        // this case alone.
        testing_async::deliver();
        testing_async::Catcher::seen.clear();
        const int id = sys::get_integer_async("LEVEL", 8);
        ASSERT_EQ(sys::newest_dialog(), id);
        EXPECT_EQ(sys::pending_dialogs().back().kind, sys::DialogKind::number_input);
        EXPECT_EQ(sys::pending_dialogs().back().default_text, "8");
        ASSERT_TRUE(sys::answer_dialog(id, 1, k.typed));
        const auto& seen = testing_async::deliver();
        ASSERT_EQ(seen.size(), 1u);
        // For an unusable answer the event still arrives, but the key is absent, so a handler must
        // test for it before reading.
        EXPECT_EQ(seen[0].data.contains("value"), k.has_value);
        if (k.has_value) EXPECT_EQ(seen[0].data["value"].get<double>(), k.value);
    }
    // Zero means that no dialog is open.
    EXPECT_EQ(sys::newest_dialog(), 0);
    // A text prompt's answer never carries one.
    testing_async::Catcher::seen.clear();
    // The text typed below would parse as a number, so it is the dialog's kind that decides.
    const int text = sys::get_string_async("Copy this:", "");
    sys::answer_dialog(text, 1, "5");
    EXPECT_FALSE(testing_async::deliver()[0].data.contains("value"));
}

}  // namespace
