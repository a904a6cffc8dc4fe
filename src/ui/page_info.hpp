#pragma once
// The Info page (page 8): the credits column growing out of its anchor, the maker's three
// link buttons and the "Log" button (the log export, or behind the second touch at the
// top-right corner the password and console prompts), and the version caption.

#include <string>
#include <vector>

struct oUI;

// The credits list, built once by the menu object's create handler.
void build_credits(oUI& u);
// The text the log export copies: each line and a line feed; false when there is no log.
bool log_export_text(std::string& out);

void draw_ui_info(oUI& u);
