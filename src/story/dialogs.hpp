#pragma once
// The dialog tables and voice banks, and the story builders of each language. The story
// scripts themselves come with the story; until then every level has no dialog.

// Builds the voice banks and empties slots 0 to 40 of the three dialog tables.
void init_dialogs();

// Frees every dialog list of the three tables, at every level: each slot back to -1.
void free_dialogs();

// The story builders: each fills the dialog tables in its language (English also serves
// Spanish).
void init_dialogs_english();
void init_dialogs_russian();
void init_dialogs_german();
void init_dialogs_french();
void init_dialogs_japanese();
void init_dialogs_portuguese();
