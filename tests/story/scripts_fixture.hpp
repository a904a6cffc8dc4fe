#pragma once
// Helpers of the story-script tests: the stream grammar, a stream with its texts masked, the
// scene-list notation expanded into the same form, and whole lines (a line with its pieces).

#include "core/globals.hpp"
#include "story/dialogs.hpp"
#include "story/scripts.hpp"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fx {

// Argument kinds of every command: n a number, t a text. "/speak" takes its text only when
// its speaker is not -1.
inline const std::map<std::string, std::string>& grammar() {
    static const std::map<std::string, std::string> g = {
        {"/speak", "n"},      {"/add", "t"},          {"/create", "n"},      {"/boss", ""},
        {"/customi", "n"},    {"/skyfalle", "nnn"},   {"/freei", ""},        {"/destroy", ""},
        {"/rename", "t"},     {"/horsereveal", ""},   {"/specialboss", ""},  {"/movei", "nn"},
        {"/moveito", "nn"},   {"/moveifcreated", "nn"}, {"/movehto", "nn"},  {"/moveh", "n"},
        {"/xto", "n"},        {"/setihp", "n"},       {"/shootonce", "n"},   {"/sound", "n"},
        {"/lower", ""},       {"/brainform", ""},     {"/corned", ""},       {"/skyfalliexit", ""},
        {"/skyfalli", ""},    {"/blackfi", ""},       {"/delay", "n"},       {"/wait", ""},
        {"/waitfordeath", ""}, {"/waiteop", ""},
    };
    return g;
}

inline std::string number_text(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

struct Command {
    std::string name;
    std::vector<DialogToken> args;
};

// The stream as commands; error says where it breaks the grammar (empty when it does not).
inline std::vector<Command> commands(const DialogScript& s, std::string& error) {
    std::vector<Command> out;
    error.clear();
    for (size_t i = 0; i < s.size();) {
        const auto* word = std::get_if<std::string>(&s[i]);
        auto g = word ? grammar().find(*word) : grammar().end();
        if (g == grammar().end()) {
            error = "no command at token " + std::to_string(i);
            return out;
        }
        Command c{*word, {}};
        std::string kinds = g->second;
        ++i;
        for (size_t k = 0; k < kinds.size(); ++k, ++i) {
            bool number = i < s.size() && std::holds_alternative<double>(s[i]);
            if (i >= s.size() || number != (kinds[k] == 'n')) {
                error = c.name + " lacks an argument at token " + std::to_string(i);
                return out;
            }
            c.args.push_back(s[i]);
            if (c.name == "/speak" && k == 0 && std::get<double>(s[i]) != -1) kinds += 't';
        }
        out.push_back(std::move(c));
    }
    return out;
}

// Every token as a word: numbers in short form, a line or piece as "<text>", any other text
// (a copied name) as it is.
inline std::vector<std::string> masked(const DialogScript& s) {
    std::string error;
    std::vector<std::string> out;
    for (const Command& c : commands(s, error)) {
        out.push_back(c.name);
        for (size_t k = 0; k < c.args.size(); ++k) {
            if (const double* n = std::get_if<double>(&c.args[k])) out.push_back(number_text(*n));
            else if (c.name == "/rename") out.push_back(std::get<std::string>(c.args[k]));
            else out.push_back("<text>");
        }
    }
    if (!error.empty()) out.push_back("!" + error);
    return out;
}

// The scene list's notation in the same form: "/cmd" args, TEXT[n] as "@n", empty as "",
// I and H lines, + pieces (after a mark or alone).
inline std::vector<std::string> expand(const std::string& notation) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream items(notation);
    while (std::getline(items, item, ',')) {
        std::istringstream words(item);
        std::string w;
        bool command = item.find('"') != std::string::npos;
        while (words >> w) {
            if (command && w.front() == '"') out.push_back(w.substr(1, w.size() - 2));
            else if (command && w.rfind("TEXT[", 0) == 0) out.push_back("@" + w.substr(5, w.size() - 6));
            else if (command && w == "empty") out.push_back("");
            else if (command) out.push_back(number_text(std::stod(w)));
            else {
                for (char m : w) {
                    if (m == '+') out.insert(out.end(), {"/add", "<text>"});
                    else out.insert(out.end(), {"/speak", m == 'H' ? "0" : "1", "<text>"});
                }
            }
        }
    }
    return out;
}

// Every TEXT entry n reads "@n", so a copied name shows which entry it came from.
inline void mark_text_table() {
    global.TEXT.assign(TEXT_ENTRIES, "");
    for (int n = 0; n < TEXT_ENTRIES; ++n) global.TEXT[static_cast<size_t>(n)] = "@" + std::to_string(n);
}

inline const DialogScript* stream(int table, int level) {
    const DialogTable* t = story::dialog_table(table);
    if (!t || level < 0 || level >= static_cast<int>(t->size())) return nullptr;
    const auto& slot = (*t)[static_cast<size_t>(level)];
    return slot ? &*slot : nullptr;
}

inline int stream_count() {
    int n = 0;
    for (int t = 0; t < 3; ++t)
        for (const auto& slot : *story::dialog_table(t)) n += slot.has_value();
    return n;
}

// A line together with the pieces appended to it before the next "/speak".
struct WholeLine {
    int speaker;
    std::vector<std::string> texts;  // the line, then its pieces
    std::string joined() const {
        std::string s;
        for (const std::string& t : texts) s += t;
        return s;
    }
};

inline std::vector<WholeLine> whole_lines(const DialogScript& s) {
    std::string error;
    std::vector<WholeLine> out;
    for (const Command& c : commands(s, error)) {
        if (c.name == "/speak" && c.args.size() == 2)
            out.push_back({static_cast<int>(std::get<double>(c.args[0])), {std::get<std::string>(c.args[1])}});
        else if (c.name == "/add" && !out.empty())
            out.back().texts.push_back(std::get<std::string>(c.args[0]));
    }
    return out;
}

}  // namespace fx
