#pragma once
// UTF-8 texts as character codes. The game measures, cuts and case-maps texts by
// character, not by byte (Cyrillic and Japanese take two or three bytes a character).
// A byte that does not start a valid sequence becomes one character of its own and is
// written back unchanged, so no text is ever altered by a round trip.

#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

std::vector<char32_t> decode(std::string_view text);
// The character that starts at byte i (i < size) as decode gives it, and the number of
// bytes it takes: for walking a long text without a copy of it.
size_t next(std::string_view text, size_t i, char32_t& out);
std::string encode(const std::vector<char32_t>& codes);
void append(std::string& out, char32_t code);
// The length in characters.
int length(std::string_view text);
// True when every byte belongs to a valid sequence (no stray byte, overlong form, surrogate
// or code past U+10FFFF).
bool valid(std::string_view text);

}  // namespace utf8
