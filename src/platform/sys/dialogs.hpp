#pragma once
// Asynchronous text-input and message dialogs. Opening one returns its id at once; the
// dialog stays pending until it is answered (by the app's in-window overlay on the
// desktop, or by the scenario runner), and the answer arrives as an rt::AsyncType::dialog
// event whose map holds "id", "status" (1 confirmed, 0 cancelled) and "result" (the text
// entered). A number prompt's answer also holds "value", the number the text reads as, when
// the whole text is one finite number. Safe from any thread.

#include <optional>
#include <string>
#include <vector>

namespace sys {

enum class DialogKind { text_input, message, number_input };

struct PendingDialog {
    int id = 0;
    DialogKind kind = DialogKind::message;
    std::string text;          // the prompt or the message
    std::string default_text;  // what a text input starts with
};

int get_string_async(const std::string& prompt, const std::string& default_text);
int show_message_async(const std::string& text);
// A prompt for a number, starting with the default written out.
int get_integer_async(const std::string& prompt, double default_value);
// The number a whole text reads as (blanks around it allowed); empty for anything else,
// infinities and NaN included.
std::optional<double> read_number(const std::string& text);
// "reply last": the newest pending dialog's id, 0 when none is pending.
int newest_dialog();

// The dialogs not answered yet, oldest first.
std::vector<PendingDialog> pending_dialogs();
// Answers a pending dialog and posts its event; false for an id that is not pending.
bool answer_dialog(int id, double status, const std::string& result);
// Forgets every pending dialog without an answer.
void clear_dialogs();

}  // namespace sys
