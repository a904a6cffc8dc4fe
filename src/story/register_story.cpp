/*
 * Connects the dialog code to the rest of the program: the player class goes to the runtime,
 * functions go into the story hooks, and script commands and state readers go into the registry.
 * The hooks that read or change the running dialog look it up on each call instead of keeping it,
 * so they also work when none is playing. The scripts take loosely typed arguments, turn a missing
 * one into -1 and report a refusal through their return value, mostly as -1 or 0.
 */
#include "story/register_story.hpp"
#include "core/script_args.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "gameplay/oController.hpp"
#include "story/characters.hpp"
#include "story/dialogs.hpp"
#include "story/oDialog.hpp"
#include "story/scripts.hpp"
#include "story/tutorial.hpp"
#include "ui/oUI.hpp"

#include <cmath>

namespace {

using Args = std::vector<rt::Value>;

double arg(const Args& a, size_t i) { return i < a.size() ? rt::value_number(a[i]) : -1; }

// The handle is resolved first, so a reference to an instance that is gone dumps as -1.
nlohmann::json handle_dump(const rt::Handle<>& h) { return h.get() ? nlohmann::json(h.id()) : nlohmann::json(-1); }

nlohmann::json table_dump(const DialogTable& t) {
    nlohmann::json a = nlohmann::json::array();
    // A free slot gives -1, which keeps it apart from a stored stream of 0 tokens.
    for (const DialogSlot& s : t) a.push_back(s ? nlohmann::json(s->size()) : nlohmann::json(-1));
    return a;
}

nlohmann::json characters_dump() {
    nlohmann::json rows = nlohmann::json::array();
    for (const CharacterRow& r : global.characters) {
        nlohmann::json row = nlohmann::json::array();
        // The voice column has no number to show: it is kept as a bank pointer and dumped by name.
        for (int f = 0; f < CHARACTER_COLUMNS; ++f)
            row.push_back(f == CHARACTER_VOICE ? nlohmann::json(voice_bank_name(r.voice)) : rt::json_number(r.v[f]));
        rows.push_back(row);
    }
    return rows;
}

// dialog_put T L TOKENS...: stores the tokens as the stream of table T at level L.
rt::Value dialog_put(const Args& a) {
    DialogTable* t = dialog_table(to_int(arg(a, 0)));
    double level = arg(a, 1);
    // Written as a negated range so that NaN fails too; the floor test turns away levels such as
    // 2.5. Both return 0 with nothing stored.
    if (!t || !(level >= 0 && level < DIALOG_SLOTS) || std::floor(level) != level) return 0.0;
    DialogScript s;
    // Tokens start at index 2; with just T and L given, the script passed on is empty.
    for (size_t i = 2; i < a.size(); ++i) s.push_back(a[i]);
    set_dialog(*t, level, std::move(s));
    return 1.0;
}

rt::Value dialog_size(const Args& a) {
    const DialogTable* t = dialog_table(to_int(arg(a, 0)));
    auto s = t ? dialog_at(*t, arg(a, 1)) : nullptr;
    return s ? static_cast<double>(s->size()) : -1.0;
}

rt::Value dialog_streams(const Args&) {
    double n = 0;
    // The table numbers are dereferenced without a null test, so 0 to 2 must each name a table.
    for (int t = 0; t < 3; ++t)
        for (const DialogSlot& s : *dialog_table(t)) n += s ? 1 : 0;
    return n;
}

rt::Value dialog_start_script(const Args& a) {
    int t = to_int(arg(a, 0));
    // The flags follow from the table: 0 gives changeMusic 1, 2 gives nextLevel 1, and 1 gives
    // neither. The result is 0 when a dialog is already playing, the level has no stream or there
    // is no controller.
    return start_dialog(t, t == 0 ? 1 : 0, t == 2 ? 1 : 0) ? 1.0 : 0.0;
}

rt::Value check_dialog_script(const Args&) {
    check_dialog();
    const oController* c = rt::first<oController>();
    // This is the controller's flag, so it is also 1 when an earlier dialog was still playing and
    // the check started nothing.
    return c ? c->dialog : 0.0;
}

rt::Value voice_pick(const Args& a) {
    VoiceBank b = voice_bank_by_name(a.empty() ? "" : rt::value_text(a[0]));
    return b ? random_but_not_last(*b) : -1.0;
}

rt::Value cast_script(const Args& a) {
    double r = arg(a, 0);
    int f = to_int(arg(a, 1));
    if (!character_valid(r) || f < 0 || f >= CHARACTER_COLUMNS) return -1.0;
    // This column answers with a text, the others with a number.
    if (f == CHARACTER_VOICE) return voice_bank_name(global.characters[static_cast<size_t>(r)].voice);
    return character_field(r, f);
}

void register_dumps(rt::Registry& reg) {
    RT_GLOBAL(reg, dialogVoiceAnime);
    RT_GLOBAL(reg, dialogVoiceFemale);
    RT_GLOBAL(reg, dialogVoiceHorse);
    RT_GLOBAL(reg, dialogVoiceMale);
    RT_GLOBAL(reg, dialogVoicePigeon);
    RT_GLOBAL(reg, dialogVoiceReptile);
    RT_GLOBAL(reg, dialogVoiceSnake);
    RT_GLOBAL(reg, dialogVoiceWhisper);
    RT_GLOBAL(reg, phrasesRizuze);
    reg.add_global("characters", &characters_dump);
    reg.add_global("DIALOGS", [] { return table_dump(global.DIALOGS); });
    reg.add_global("DIALOGS_BOSS", [] { return table_dump(global.DIALOGS_BOSS); });
    reg.add_global("DIALOGS_OUTRO", [] { return table_dump(global.DIALOGS_OUTRO); });
    // Plain fields are listed here; the two handles and the voice bank need the conversions
    // further down. The static_casts there hold because those readers are registered under
    // oDialog's own kind.
    RT_FIELDS(reg, oDialog, size, changeMusic, nextLevel, pos, wait, skip, start, black, blacksin, speaker, txt, txtl,
              printed, ppause, txtf, nametxt, nameWidth, txtcol, boxHue, voiceSound, voicePitch, delay,
              waitForEndOfPhrase, waitfordeath, wfdt, musicFade, ctarx, ctary, ctarz, cfov, ww, hh);
    int k = rt::kind_of<oDialog>();
    reg.add_field(k, "interlocutor", [](const rt::Instance& i) { return handle_dump(static_cast<const oDialog&>(i).interlocutor); });
    reg.add_field(k, "django", [](const rt::Instance& i) { return handle_dump(static_cast<const oDialog&>(i).django); });
    reg.add_field(k, "voiceSample", [](const rt::Instance& i) { return nlohmann::json(voice_bank_name(static_cast<const oDialog&>(i).voiceSample)); });
}

}  // namespace

void register_story(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oDialog>();
    StoryHooks& h = hooks().story;
    // --- what the scene reads of the running dialog (fade, close-up camera, partners, colours) ---
    h.blacksin = [] {
        const oDialog* d = rt::first<oDialog>();
        return d ? d->blacksin : 0.0;
    };
    // Without a dialog the caller gets a default-made DialogView. An empty handle is passed on as
    // -1.
    h.dialog_view = [] {
        DialogView v;
        if (const oDialog* d = rt::first<oDialog>()) {
            v.ctarx = d->ctarx, v.ctary = d->ctary, v.ctarz = d->ctarz, v.cfov = d->cfov;
            v.interlocutor = d->interlocutor.empty() ? -1 : static_cast<double>(d->interlocutor.id());
            v.django = d->django.empty() ? -1 : static_cast<double>(d->django.id());
            v.dialog_acol = to_int(d->dialog_acol);
            v.dialog_skycol = to_int(d->dialog_skycol);
        }
        return v;
    };
    // The colours live in the dialog and go with it; a call while none plays is dropped.
    h.set_dialog_colours = [](int acol, int skycol) {
        if (oDialog* d = rt::first<oDialog>()) {
            d->dialog_acol = acol;
            d->dialog_skycol = skycol;
        }
    };
    // --- end of the scene's dialog hooks ---
    h.init_dialogs = &init_dialogs;
    h.init_characters = &init_characters;
    h.free_dialogs = &free_dialogs;
    h.init_dialogs_english = &init_dialogs_english;
    h.init_dialogs_russian = &init_dialogs_russian;
    h.init_dialogs_german = &init_dialogs_german;
    h.init_dialogs_french = &init_dialogs_french;
    h.init_dialogs_japanese = &init_dialogs_japanese;
    h.init_dialogs_portuguese = &init_dialogs_portuguese;
    h.check_dialog = &check_dialog;
    h.start_dialog = &start_dialog;
    h.dialog_resize = &dialog_resize;
    h.draw_dialog_skip = &draw_dialog_skip;
    h.show_tutorial = &show_tutorial;
    h.draw_tutorial = [] {
        if (oUI* u = ui()) draw_tutorial_layer(*u);
    };
    // This sets a flag and ends nothing itself: oDialog::step sees skip and no longer lets a
    // pending wait hold back the end.
    h.skip_dialogs = [] { rt::for_each<oDialog>([](oDialog& d) { d.skip = 1; }); };
    reg.add_script("init_dialogs", &init_dialogs);
    reg.add_script("init_characters", &init_characters);
    reg.add_script("dialog_put", {rt::whole_arg(0, 2), arg::row(DIALOG_SLOTS), rt::either_arg().repeating()}, rt::Script(&dialog_put));
    reg.add_script("dialog_size", {rt::whole_arg(0, 2), arg::row(DIALOG_SLOTS)}, rt::Script(&dialog_size));
    reg.add_script("dialog_streams", {}, rt::Script(&dialog_streams));
    reg.add_script("dialog_start", {rt::whole_arg(0, 2)}, rt::Script(&dialog_start_script));
    reg.add_script("check_dialog", {}, rt::Script(&check_dialog_script));
    reg.add_script("voice_pick", {rt::text_arg()}, rt::Script(&voice_pick));
    reg.add_script("show_tutorial", {arg::row(TUTORIALS)}, rt::Script([](const Args& a) -> rt::Value {
        show_tutorial(static_cast<int>(rt::value_number(a[0])));
        return 0.0;
    }));
    reg.add_script("cast", {arg::whole(0, 99), arg::row(CHARACTER_COLUMNS)}, rt::Script(&cast_script));
    register_dumps(reg);
    // Adds dialog_tokens, which sits beside the builder of the streams it prints.
    story::register_story_scripts(reg);
}
