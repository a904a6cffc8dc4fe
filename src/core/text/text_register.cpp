/*
 * Makes the text subsystem reachable by script name: formatters, language and font calls are
 * registered with the argument specs they accept, and some text globals are exposed for reading.
 * The two local helpers give different views of the UI text: text_entry reads what global.TEXT
 * holds now, while text_table_json reads one language's own table without switching to it.
 */
#include "core/globals.hpp"
#include "core/script_args.hpp"
#include "core/register.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "core/text/text_tables.hpp"

#include <nlohmann/json.hpp>

namespace {

// `text N`: entry N of the UI text table, empty outside it.
std::string text_entry(int entry) {
    if (entry < 0 || entry >= static_cast<int>(global.TEXT.size())) return "";
    return global.TEXT[entry];
}

// `text_table L`: the entries that the table of language L writes, as a JSON object from
// entry number to text in entry order; {} for a number that is no language.
std::string text_table_json(int lang) {
    // Starting from an explicit object makes an empty table dump as {}; a default-constructed
    // value would dump as null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // A null table skips the loop, so language 7 gives {}, just as Russian does while its table
    // has no entries. If an entry number occurs twice, the later text wins at the first one's
    // position.
    if (const TextTable* table = text_table_of(lang))
        for (const TextEntry& e : table->entries) out[std::to_string(e.entry)] = e.text;
    return out.dump();
}

}  // namespace

void register_text(rt::Runtime& r, rt::Registry& reg) {
    reg.add_script("cost2kmb", &cost2kmb, {arg::amount()});
    reg.add_script("kmb_advanced", &kmb_advanced, {arg::amount()});
    reg.add_script("string_one_fract", &string_one_fract, {arg::amount()});
    reg.add_script("time_string_from_seconds", &time_string_from_seconds, {arg::amount()});
    reg.add_script("roman", &roman, {arg::amount()});
    reg.add_script("vhs_month", &vhs_month, {arg::whole(-1000, 1000)});
    reg.add_script("date_to_vhs", &date_to_vhs, {arg::date_time()});
    reg.add_script("string_glitch", &string_glitch);
    reg.add_script("string_upper_super", &string_upper_super);
    reg.add_script("string_lower_super", &string_lower_super);
    reg.add_script("string_from_upper_super", &string_from_upper_super);

    reg.add_script("init_localization", &init_localization);
    reg.add_script("set_language", &set_language, {arg::row(LANGUAGE_COUNT), arg::truth()});
    // The cast fixes the signature to no arguments and an int result, which settles the choice if
    // the name is overloaded.
    reg.add_script("guess_language", static_cast<int (*)()>(&guess_language));
    reg.add_script("init_emoji", &init_emoji);
    reg.add_script("set_font", &set_font, {arg::whole(-1, 9)});
    reg.add_script("text", &text_entry, {arg::row(TEXT_ENTRIES)});
    reg.add_script("text_table", &text_table_json, {arg::row(LANGUAGE_COUNT)});

    RT_GLOBAL(reg, LANGUAGE);
    RT_GLOBAL(reg, languages);
    RT_GLOBAL(reg, bottomTextLength);
    RT_GLOBAL(reg, cornedModel);
    RT_GLOBAL(reg, fontShift);
    // The size is computed rather than stored in a variable, so a lambda reads it at the moment of
    // the call.
    reg.add_global("TEXT_size", [] { return nlohmann::json(global.TEXT.size()); });
}
