#include "platform/io/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// The log lines these tests cause go to a folder of their own, not the user's data folder.
class DataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("brv_story_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

private:
    std::filesystem::path dir_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new DataFolder);

}  // namespace
