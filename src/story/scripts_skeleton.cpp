// The skeletons of the 34 scenes and the builder shared by every language.

#include "story/scripts.hpp"
#include "core/script_args.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "platform/runtime/registry.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace story {

namespace {

// Recurring openings: an unseen voice parked behind the camera, a mate taking its dialog
// place, a character arriving from afar.
#define UNSEEN(record) "/create", record, "/movei", 0, -1000, "/moveito", 0, -1000
// These macros expand to several comma-separated items, so they belong inside an item list.
// MATE_JOINS(1, -150, 50, -60, 200) gives the eight items "/create", 1, "/moveifcreated", -150,
// 50, "/moveito", -60, 200.
#define MATE_JOINS(record, x, y, dx, dy) "/create", record, "/moveifcreated", x, y, "/moveito", dx, dy
#define ARRIVES(record) "/create", record, "/movei", -250, 600, "/moveito", -60, 400
#define STORY_BOSS_ENTERS "/freei", "/specialboss", "/delay", 0.5, "/boss"
// An enemy kind beamed in at its first level and named from TEXT.
#define INTRODUCE(kind, y, entry) "/skyfalle", kind, -50, y, "/rename", text_entry(entry)

// The place of a scene in this list matters: build_story pairs scene i with the i-th text list of
// a language, so a scene added or moved here needs the same change in every language's texts.
// Within a scene each I, H and P takes the next text in turn, so adding or dropping one shifts the
// texts after it. Plain commands, numbers and text_entry items take none.
std::vector<Skeleton> make_english() {
    return {
        {LEVEL_START, 1, {UNSEEN(6), I, I, I, I, P, "/lower", "/speak", -1, "/delay", 2,
                          I, H, I, H, I, H, I, H, I, H, I, H, I, P, "/speak", -1,
                          INTRODUCE(10, 500, 89), "/delay", 0.4, I, H, I, "/create", 6, I, H, "/destroy"}},
        {BOSS, 1, {"/movehto", 30, 200, "/boss", I, UNSEEN(6), I, H, "/boss", I, "/create", 6, I, H, P,
                   "/destroy"}},
        {LEVEL_START, 2, {UNSEEN(6), I, H, H, I, I, "/speak", -1, "/destroy"}},
        {BOSS, 2, {"/boss", I, UNSEEN(6), I, H, "/destroy", "/boss", I}},
        {LEVEL_START, 3, {"/create", 3, "/setihp", 1, "/movei", -300, 100, "/moveito", -60, 200,
                          "/movehto", 60, 200, I, "/movei", -75, 200, H, H, I, I, "/skyfalle", 13, -75, 1000,
                          "/freei", "/shootonce", 1, "/speak", -1, "/delay", 0.7, "/sound", 1, "/delay", 0.9,
                          "/sound", 98, "/waitfordeath", H, P, H, H, "/waiteop", P, "/sound", 43, "/wait",
                          "/destroy"}},
        {LEVEL_START, 4, {"/create", 4, "/rename", NO_NAME, "/movei", -250, 600, "/moveito", -60, 400,
                          "/movehto", 30, 200, I, H, I, "/waiteop", I, "/rename", text_entry(30), "/wait",
                          I, H, I, P, "/movei", -60, 200, "/skyfalliexit", "/speak", -1}},
        {LEVEL_START, 5, {UNSEEN(6), I, H, P, H, "/destroy"}},
        {LEVEL_START, 6, {H, INTRODUCE(13, 500, 90), I, H, I, H}},
        {LEVEL_START, 7, {UNSEEN(5), I, H, "/destroy"}},
        {LEVEL_START, 9, {MATE_JOINS(1, -150, 50, -60, 200), I, H, I, P, I, H, I, I, I}},
        {LEVEL_START, 10, {MATE_JOINS(1, -150, 50, -60, 200), "/movehto", 60, 200, I, P, H, I, H, I}},
        {BOSS, 10, {MATE_JOINS(1, -150, 50, -40, 200), "/movehto", 40, 200, I, H, "/movei", -40, 200,
                    STORY_BOSS_ENTERS, I, P, H, P, I, H, I, I, "/freei", H, "/create", 1, I, H, "/freei",
                    UNSEEN(6), I, "/destroy", H, "/create", 1, I, "/freei", H, "/boss", I, H, I}},
        {AFTER_LEVEL, 10, {MATE_JOINS(1, -150, 50, -40, 150), "/movehto", 40, 150, I, H, I, H}},
        {LEVEL_START, 11, {MATE_JOINS(1, -50, 50, -40, 150), "/movehto", 40, 150, I, "/movei", -50, 150, H,
                           "/freei", INTRODUCE(18, 500, 91), I, P, H, "/moveh", 50, "/corned", "/freei",
                           "/speak", -1, "/delay", 1, "/freei", "/create", 1, I, H, P}},
        {LEVEL_START, 12, {MATE_JOINS(1, -50, 50, -40, 150), "/movehto", 40, 150, ARRIVES(9), I,
                           "/movei", -60, 400, H, I, "/create", 1, I, "/movei", -50, 150, "/create", 9,
                           I, H, P, I, H, I, I, I, H, I, I, "/create", 1, I, H, P, "/create", 9,
                           "/skyfalliexit", "/speak", -1}},
        {LEVEL_START, 13, {MATE_JOINS(1, -50, 50, -40, 150), "/movehto", 40, 150, I, H, I, P, P}},
        {LEVEL_START, 15, {"/movehto", 40, 150, INTRODUCE(14, 600, 93), I, H, I, H, H}},
        {LEVEL_START, 16, {MATE_JOINS(1, -50, 50, -40, 150), "/movehto", 40, 150, UNSEEN(6), I, I,
                           H, P, P, P, P, "/brainform", H, "/create", 1, I, "/movei", -40, 150, "/create", 6,
                           I, P, I, "/destroy", H}},
        {LEVEL_START, 17, {UNSEEN(5), I, H, P, "/destroy"}},
        {LEVEL_START, 19, {"/movehto", 40, 150, INTRODUCE(21, 600, 94), I, H, H, I, P, H, I, P, H, H, P, I}},
        {LEVEL_START, 20, {MATE_JOINS(1, -150, 50, -40, 150), "/movehto", 40, 150, I, "/movei", -40, 150, H}},
        {LEVEL_START, 21, {"/movehto", 40, 150, MATE_JOINS(1, -50, 50, -40, 150), ARRIVES(10), I,
                           "/movei", -60, 400, H, "/create", 10, I, "/create", 1, I, "/movei", -40, 150,
                           "/create", 10, I, P, H, H, I, H, "/create", 1, I, "/create", 10, I, P, H, I}},
        {LEVEL_START, 23, {"/movehto", 40, 150, INTRODUCE(17, 600, 92), I, H}},
        {LEVEL_START, 25, {UNSEEN(5), I, H, P, "/destroy"}},
        {LEVEL_START, 27, {"/movehto", 40, 150, INTRODUCE(22, 600, 95), I, H, I}},
        {LEVEL_START, 30, {"/movehto", 40, 150, MATE_JOINS(10, -50, 50, -40, 150), I, "/movei", -40, 150, H, P}},
        {BOSS, 30, {MATE_JOINS(10, -50, 0, -40, 150), "/movehto", 40, 200, UNSEEN(5), I, "/destroy", H,
                    "/xto", -250, "/boss", "/moveito", -50, 700, "/movei", -250, 700, I, "/xto", -50,
                    H, I, H, I, H, I, H, I}},
        {LEVEL_START, 31, {"/movehto", 40, 150, MATE_JOINS(10, -50, 50, -40, 150), I}},
        {LEVEL_START, 32, {"/movehto", 40, 150, INTRODUCE(20, 600, 96), I, H}},
        {LEVEL_START, 36, {"/movehto", 40, 150, INTRODUCE(19, 600, 97), I, H, I, H}},
        {BOSS, 40, {MATE_JOINS(1, -150, 50, -40, 200), "/movehto", 40, 200, I, "/movei", -40, 200, H,
                    STORY_BOSS_ENTERS, I, H, P, I, "/horsereveal", "/sound", 122, "/delay", 0.3,
                    "/rename", text_entry(30), I, H, I, H, P, I, P, "/create", 1, I, "/boss", I,
                    "/create", 1, I}},
        {AFTER_LEVEL, 40, {H}},
        // The first mate is only placed: it takes no dialog place of its own.
        {LEVEL_START, 41, {"/movehto", 0, 150, "/create", 1, "/moveifcreated", 50, 50,
                           MATE_JOINS(10, -50, 50, -50, 150), I, "/movei", -50, 150, H, P}},
        {BOSS, 50, {"/customi", 30, I}},
    };
}

// Russian gives the narrator, the Illuminaptor and the Illuminati-daddy a line more, and the
// planet boss a whole scene.
std::vector<Skeleton> make_russian() {
    // Starting from a full copy keeps the English order, so the Russian texts line up by the same
    // index for the scenes not told differently.
    std::vector<Skeleton> list = make_english();
    // A replacement can take a different number of texts: level 2 has five lines in English and
    // six here. Each text list therefore belongs with its own skeleton list.
    const Skeleton own[] = {
        {LEVEL_START, 2, {UNSEEN(6), I, H, H, I, I, I, "/speak", -1, "/destroy"}},
        {LEVEL_START, 4, {"/create", 4, "/rename", NO_NAME, "/movei", -250, 600, "/moveito", -60, 400,
                          "/movehto", 30, 200, I, H, I, "/waiteop", I, "/rename", text_entry(30), "/wait",
                          I, H, H, I, P, I, "/movei", -60, 200, "/skyfalliexit", "/speak", -1}},
        {LEVEL_START, 5, {UNSEEN(6), I, I, H, P, H, "/destroy"}},
        {LEVEL_START, 23, {"/movehto", 40, 150, INTRODUCE(17, 600, 92), I, H, I, H}},
        {BOSS, 50, {"/movehto", 0, 150, MATE_JOINS(10, -50, 50, -50, 150), I, "/movei", -50, 150, H,
                    MATE_JOINS(1, 50, 50, 50, 150), I, "/movei", 50, 150, H, P, I, "/create", 10, I, H, P,
                    "/customi", 30, I, H}},
    };
    // Scenes are matched by table and level and overwritten where they stand. An entry that
    // matches nothing is not appended, so a scene the English list lacks has to be added there
    // first.
    for (const Skeleton& s : own)
        for (Skeleton& t : list)
            if (t.table == s.table && t.level == s.level) t = s;
    return list;
}

#undef UNSEEN
#undef MATE_JOINS
#undef ARRIVES
#undef STORY_BOSS_ENTERS
#undef INTRODUCE

// An entry outside TEXT gives an empty string, the same token NO_NAME makes. TEXT must therefore
// be filled before the streams are built, or the names come out empty.
std::string text_of_entry(double n) {
    auto i = static_cast<size_t>(n);
    return n >= 0 && i < global.TEXT.size() ? global.TEXT[i] : std::string();
}

// Stores a stream only into a slot the table has: the builders never write outside it.
void store_stream(Table table, int level, DialogScript stream) {
    DialogTable* t = dialog_table(table);
    // An unknown table or a level outside it drops the stream without a report. The negative test
    // comes before the cast, which would turn -1 into a huge index.
    if (!t || level < 0 || level >= static_cast<int>(t->size())) return;
    (*t)[static_cast<size_t>(level)] = std::move(stream);
}

}  // namespace

// Built at the first call and kept for the rest of the program, so callers may hold the reference.
// The list stores TEXT entry numbers and not the texts, which is why it stays valid after a change
// of language.
const std::vector<Skeleton>& english_skeletons() {
    static const std::vector<Skeleton> list = make_english();
    return list;
}

const std::vector<Skeleton>& russian_skeletons() {
    static const std::vector<Skeleton> list = make_russian();
    return list;
}

int text_slots(const Skeleton& s) {
    int n = 0;
    // The comparison adds 1 for a line or a piece and 0 for the rest. English level 5 has I, H, P,
    // H among its items and so counts 4.
    for (const Item& it : s.items) n += it.kind == Item::Line || it.kind == Item::Piece;
    return n;
}

// Turns items into tokens in order. English level 5 shows the sizes: UNSEEN is 8 tokens, its three
// lines take 3 each, its piece 2 and "/destroy" 1, which makes 20 in all with 4 texts used.
DialogScript make_stream(const Skeleton& s, const SceneTexts& texts) {
    DialogScript out;
    size_t next = 0;
    auto take = [&] {
        const char* t = next < texts.size() ? texts[next] : nullptr;
        // The position advances even past the end or on a null text, so a gap gives one empty text
        // and the later lines keep their own. Surplus texts are ignored.
        ++next;
        return std::string(t ? t : "");
    };
    for (const Item& it : s.items) {
        switch (it.kind) {
        case Item::Word: out.emplace_back(std::string(it.word)); break;
        case Item::Number: out.emplace_back(it.value); break;
        // A line is three tokens: the command, the speaker and the text. A skeleton's "/speak", -1
        // is written as a word and a number instead, so it takes no text.
        case Item::Line:
            out.emplace_back(std::string("/speak"));
            out.emplace_back(it.value);
            out.emplace_back(take());
            break;
        case Item::Piece:
            out.emplace_back(std::string("/add"));
            out.emplace_back(take());
            break;
        case Item::Entry: out.emplace_back(text_of_entry(it.value)); break;
        case Item::NoName: out.emplace_back(std::string()); break;
        }
    }
    return out;
}

void build_story(const std::vector<Skeleton>& skeletons, const std::vector<SceneTexts>& texts) {
    static const SceneTexts none;
    // A language with fewer text lists than scenes still gets a stream for each scene, with empty
    // lines in those left over. Slots no skeleton names keep what they held.
    for (size_t i = 0; i < skeletons.size(); ++i)
        store_stream(skeletons[i].table, skeletons[i].level, make_stream(skeletons[i], i < texts.size() ? texts[i] : none));
}

DialogTable* dialog_table(int table) {
    switch (table) {
    case LEVEL_START: return &global.DIALOGS;
    case BOSS: return &global.DIALOGS_BOSS;
    case AFTER_LEVEL: return &global.DIALOGS_OUTRO;
    default: return nullptr;
    }
}

void register_story_scripts(rt::Registry& reg) {
    reg.add_script("dialog_tokens", {rt::whole_arg(0, 2), arg::row(DIALOG_SLOTS)}, [](const std::vector<rt::Value>& a) -> rt::Value {
        double t = a.size() > 0 ? rt::value_number(a[0]) : -1, l = a.size() > 1 ? rt::value_number(a[1]) : -1;
        // The floor test comes before to_int, so 1.5 is refused instead of being read as a table,
        // and NaN fails it as well.
        DialogTable* table = std::floor(t) == t ? dialog_table(to_int(t)) : nullptr;
        if (!table || std::floor(l) != l || l < 0 || l >= static_cast<double>(table->size())) return -1.0;
        const auto& slot = (*table)[static_cast<size_t>(l)];
        if (!slot) return -1.0;
        nlohmann::json list = nlohmann::json::array();
        // Each token is pushed as the type it holds, so numbers and strings stay distinct in the
        // list.
        for (const DialogToken& tok : *slot)
            std::visit([&](const auto& v) { list.push_back(v); }, tok);
        // Indent -1 keeps the list on one line and false leaves non-ASCII letters as they are.
        // With replace, bytes that are not valid UTF-8 become a replacement character where the
        // default would throw.
        return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
}

}  // namespace story
