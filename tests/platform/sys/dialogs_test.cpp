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
    EXPECT_TRUE(testing_async::deliver().empty());

    ASSERT_TRUE(sys::answer_dialog(ask, 1, "typed"));
    ASSERT_EQ(sys::pending_dialogs().size(), 1u);
    EXPECT_EQ(sys::pending_dialogs()[0].id, tell);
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
