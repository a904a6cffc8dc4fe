// What a run does beside the game it plays: one game per data folder, and a signal that
// ends the run between frames.
#include "scenario/runner.hpp"

#include "run_dir.hpp"
#include "support/test_folder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A second game on a folder that a game holds quits with the message and leaves the first
// one's save alone; the first goes on saving.
TEST(ScenarioGuard, ASecondGameOnOneDataFolderQuits) {
    RunDir dir("guard-lock");
    const fs::path data = dir.path / "data";
    ASSERT_EQ(scenario::run({"--frames", "10", "--data", data.string(), "--call", "set introLevel 0", "--call", "save"}), 0);
    const std::string first_save = read_file_text(data / "WAKEUP");
    ASSERT_FALSE(first_save.empty());

    // The first game: a process holding the folder's lock as the game does.
    int fd = ::open((data / "lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(scenario::run({"--frames", "10", "--data", data.string(), "--call", "save"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("The game is already running"), std::string::npos) << err;
    EXPECT_EQ(read_file_text(data / "WAKEUP"), first_save);
    ::close(fd);
    // Once the first game has quit, the folder is free again.
    testing::internal::CaptureStdout();
    EXPECT_EQ(scenario::run({"--frames", "10", "--data", data.string(), "--call", "save"}), 0);
    testing::internal::GetCapturedStdout();
}

// SIGTERM and SIGINT end a drawing run at the next frame with the shell's status for them,
// with a complete save on the disk.
TEST(ScenarioGuard, SignalsEndADrawingRunBetweenFrames) {
    for (int sig : {SIGTERM, SIGINT}) {
        RunDir dir("guard-signal");
        const fs::path data = dir.path / "data";
        const fs::path input = dir.write("in.txt", "1 call set introLevel 0\n2 call save\n");
        std::thread sender([&] {
            // Once the game has started (its first line is logged) the run's handler is in place;
            // the signal comes after frame 2's save, however slowly the first frames draw.
            for (int i = 0; i < 6000 && (read_file_text(data / "log.txt").find("Initialization complete") == std::string::npos ||
                                         !fs::is_regular_file(data / "WAKEUP"));
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(::getpid(), sig);
        });
        testing::internal::CaptureStderr();
        const int status = scenario::run({"--gl", "--size", "64x64", "--frames", "100000", "--data", data.string(), "--input",
                                          input.string()});
        testing::internal::GetCapturedStderr();
        sender.join();
        EXPECT_EQ(status, 128 + sig);
        EXPECT_TRUE(fs::is_regular_file(data / "WAKEUP"));
    }
}

}  // namespace
