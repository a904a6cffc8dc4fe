#pragma once
// A fresh game state for save tests: the tables built, the record created, an empty data
// folder of its own, no pending messages and the default hooks.

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "core/save_hooks.hpp"
#include "core/tables.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

class SaveTest : public ::testing::Test {
public:
    void SetUp() override {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("brv_save_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
        sys::set_locale("de_DE");  // the guessed language is then German (2)
        sys::clear_dialogs();
        save_hooks() = SaveHooks{};
        set_encode_step_hook(nullptr);
        reset_save_failures();
        new_launch();
    }
    void TearDown() override {
        set_encode_step_hook(nullptr);
        save_hooks() = SaveHooks{};
        sys::set_locale("");
        std::filesystem::remove_all(dir_);
    }

    // Globals as a new launch has them just before load(0).
    static void new_launch() {
        reset_globals();
        load_game_tables();
        global.myBirthTime = sys::never_time();
        init_secure_data();
    }

    // Writes a save container holding text, as any writer of the format would.
    static void write_save(const std::string& file, const std::string& text) {
        ASSERT_TRUE(io::write_file(file, container_pack(text)));
    }

    // The object in a container file, or null when it does not unpack to JSON.
    static Json read_save(const std::string& file) {
        auto bytes = io::read_file(file);
        if (!bytes) return Json();
        Unpacked u = container_unpack(*bytes);
        if (u.status != Unpacked::ok) return Json();
        return io::json_parse(u.text).value_or(Json());
    }

    // Lines of "log.txt" without their timestamps, from line `from` on.
    static std::vector<std::string> log_lines(size_t from = 0) {
        std::vector<std::string> out;
        auto lines = io::read_lines("log.txt");
        for (size_t i = from; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            auto cut = l.find("] ");
            out.push_back(cut == std::string::npos ? l : l.substr(cut + 2));
        }
        return out;
    }
    static size_t log_size() { return io::read_lines("log.txt").size(); }
    static bool logged(const std::string& line) {
        auto l = log_lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }

    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& d : sys::pending_dialogs()) out.push_back(d.text);
        return out;
    }

    std::filesystem::path dir_;
};
