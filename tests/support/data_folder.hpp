#pragma once
// A test environment that sends the log lines a test program causes to a folder of its own
// (named after the area and the process), not the user's data folder. A test program adds it
// once: ::testing::AddGlobalTestEnvironment(new DataFolder("area")).

#include "platform/io/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

class DataFolder : public ::testing::Environment {
public:
    explicit DataFolder(std::string area) : area_(std::move(area)) {}
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("brv_" + area_ + "_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

private:
    std::string area_;
    std::filesystem::path dir_;
};
