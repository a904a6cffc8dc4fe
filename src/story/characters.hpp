#pragma once
// The cast table global.characters: one row per cast member (0 the hero, 1 and 10 the
// mates, 4, 8, 9 and 11 the story bosses).

#include "core/globals/story.hpp"

#include <string>

// Builds the cast table; runs after init_dialogs, whose voice banks the rows refer to.
void init_characters();


// True for a whole record number 0..11.
bool character_valid(double record);
// The record's name in the current language (TEXT of its name entry); "" for no record.
std::string character_name(double record);
// Field f of record r as a number (field 9 reads 0: the bank is CharacterRow::voice).
double character_field(double record, int field);
