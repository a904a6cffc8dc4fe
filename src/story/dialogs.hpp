#pragma once
// The dialog tables and voice banks, and the story builders of each language.

#include "core/globals/story.hpp"

#include <memory>
#include <string>

// Builds the nine voice banks and empties every slot (levels 0 to 50) of the three tables.
void init_dialogs();

// Frees every dialog list of the three tables, at every level: each slot back to -1. A
// dialog that is playing keeps its own reference to its stream.
void free_dialogs();

// Stores a stream in a table's slot; a level outside 0..50 or a fractional one is ignored.
void set_dialog(DialogTable& table, double level, DialogScript script);

// The stream a table holds for a level, or null: an empty slot, a level outside the table
// and a fractional level have no scene.
std::shared_ptr<DialogScript> dialog_at(const DialogTable& table, double level);

// The three tables by number: 0 level start (DIALOGS), 1 boss (DIALOGS_BOSS), 2 after the
// level (DIALOGS_OUTRO); null for any other number.
DialogTable* dialog_table(int which);

// The global name of a bank ("dialogVoiceMale"), or "" for none or an unknown list.
std::string voice_bank_name(VoiceBank bank);
// The bank of a global name, or null.
VoiceBank voice_bank_by_name(const std::string& name);

// The story builders: each fills the dialog tables in its language (English also serves
// Spanish).
void init_dialogs_english();
void init_dialogs_russian();
void init_dialogs_german();
void init_dialogs_french();
void init_dialogs_japanese();
void init_dialogs_portuguese();
