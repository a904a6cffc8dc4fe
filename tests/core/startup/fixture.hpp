#pragma once
// A fresh game core for each test: the kinds and the start-up area registered, every global
// and setting back to its start value, the kits reset, a temporary data folder, a desktop.

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/register.hpp"
#include "core/settings.hpp"
#include "platform/app/app.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"

#include <gtest/gtest.h>

#include "support/fresh_game.hpp"
#include "support/test_folder.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_data_folder("startup");
        rt::Runtime& r = fresh_game_runtime();
        r.set_first_in_begin_step(static_cast<int>(KindId::oController));
        register_startup(r, rt::registry());
        reset_settings();
        kits::reset();
        sys::set_os_type(sys::OsType::desktop);
        sys::set_os_info(nlohmann::json::object());
        sys::set_locale("en_US");
        app::set_frame_seconds(1.0 / 60.0);
    }
    void TearDown() override {
        rt::runtime().reset();
        reset_hooks();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<std::string> file_lines(const std::string& name) const {
        std::ifstream f(dir_ / name);
        std::vector<std::string> out;
        for (std::string line; std::getline(f, line);) out.push_back(line);
        return out;
    }
    std::string file_text(const std::string& name) const { return read_file_text(dir_ / name); }

    std::filesystem::path dir_;
};
