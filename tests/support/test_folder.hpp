#pragma once
// A fresh data folder for the running test, named after the area, the process and the test,
// so that test runs of several checkouts at once never share one; and a file read whole.

#include "platform/io/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

inline std::filesystem::path fresh_test_folder(const std::string& area) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() / ("brv_" + area + "_" + std::to_string(::getpid()) + "_" +
                                                std::string(info->test_suite_name()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A fresh test folder that the files layer then uses as the data folder.
inline std::filesystem::path fresh_data_folder(const std::string& area) {
    std::filesystem::path dir = fresh_test_folder(area);
    io::set_data_dir(dir.string());
    return dir;
}

// The whole of a file as bytes; "" when it cannot be read.
inline std::string read_file_text(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
