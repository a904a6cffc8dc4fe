// Saves among things that are not what they should be: huge files, links, folders, FIFOs
// and empty files where the save or its temporary file belong, a disk that fills up.
#include "core/telemetry.hpp"
#include "save_fixture.hpp"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class HostileFiles : public SaveTest {
protected:
    // A launch that reads what is on the disk, then plays on so that saves are written.
    double launch() {
        new_launch();
        const double loaded = load(0);
        global.introLevel = 0;
        return loaded;
    }
    bool log_has(const std::string& part) {
        for (const std::string& l : log_lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The player's messages holding part.
    size_t shown(const std::string& part) {
        size_t n = 0;
        for (const std::string& m : messages()) n += m.find(part) != std::string::npos;
        return n;
    }
};

enum class Plant { huge, at_bound, link, folder, fifo, empty };

void plant(const fs::path& at, Plant what, const fs::path& elsewhere) {
    switch (what) {
    case Plant::huge: {
        // Sparse: the size is what counts, not the blocks.
        std::ofstream(at, std::ios::binary).put('x');
        fs::resize_file(at, 512ull * 1024 * 1024);
        break;
    }
    case Plant::at_bound:
        std::ofstream(at, std::ios::binary).put('x');
        fs::resize_file(at, static_cast<uintmax_t>(SAVE_SIZE_LIMIT));
        break;
    case Plant::link: fs::create_symlink(elsewhere, at); break;
    case Plant::folder: fs::create_directory(at); break;
    case Plant::fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
    case Plant::empty: std::ofstream(at, std::ios::binary).flush(); break;
    }
}

TEST_F(HostileFiles, TheGameStartsAndSavesWhateverStandsAtTheSaveOrItsTemporaryFile) {
    struct Case {
        const char* name;
        bool at_save;       // else at the temporary file
        Plant what;
        bool saves;         // the next save reaches "WAKEUP"
        const char* line;   // a log line holding this, "" none
    };
    const Case cases[] = {
        {"huge save", true, Plant::huge, true, "ERROR: Save size is 536870912, over 16777216"},
        {"save at the bound", true, Plant::at_bound, true, "ERROR: HM"},
        {"link as save", true, Plant::link, true, "ERROR: WAKEUP is a link, not read"},
        {"folder as save", true, Plant::folder, false, "WAKEUP is a folder"},
        {"FIFO as save", true, Plant::fifo, false, "WAKEUP is a FIFO or device"},
        {"empty save", true, Plant::empty, true, "ERROR: Save size is -20 [0]"},
        {"link as temporary", false, Plant::link, true, ""},
        {"folder as temporary", false, Plant::folder, false, " is a folder"},
        {"FIFO as temporary", false, Plant::fifo, false, " is a FIFO or device"},
        {"empty temporary", false, Plant::empty, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        reset_save_failures();
        sys::clear_dialogs();
        const fs::path outside = dir_.parent_path() / (dir_.filename().string() + "-outside");
        { std::ofstream(outside, std::ios::binary) << "not the game's"; }
        plant(dir_ / (c.at_save ? SAVE_FILE : save_temp_name()), c.what, outside);

        EXPECT_EQ(launch(), 0);                        // a fresh start, whatever stood there
        EXPECT_TRUE(logged("Initial save creation"));
        global.SECURE_MONEY = 4321;
        save();
        const bool saved = fs::is_regular_file(fs::symlink_status(dir_ / SAVE_FILE));
        EXPECT_EQ(saved, c.saves);
        if (c.saves) {
            EXPECT_EQ(read_save(SAVE_FILE)["money"], 4321);
            EXPECT_EQ(shown("Can't save the game"), 0u);
        } else {
            EXPECT_EQ(shown("Can't save the game: "), 1u);
        }
        if (*c.line) {
            EXPECT_TRUE(log_has(c.line)) << c.line;
        }
        // What a link pointed to is never touched.
        EXPECT_EQ(io::read_path_text(outside.string()), "not the game's");
        // A refused save is kept aside, a huge one moved rather than copied.
        if (c.what == Plant::huge || c.what == Plant::at_bound) {
            const uintmax_t size = c.what == Plant::huge ? 512ull * 1024 * 1024 : static_cast<uintmax_t>(SAVE_SIZE_LIMIT);
            EXPECT_EQ(fs::file_size(dir_ / REFUSED_SAVE_FILE), size);
        }
        fs::remove(outside);
    }
}

// A temporary file that a killed game left behind is removed at the next start.
TEST_F(HostileFiles, TemporaryFilesOfEarlierLaunchesAreRemoved) {
    { std::ofstream(dir_ / "TEMP.999999") << "torn"; }
    { std::ofstream(dir_ / "log.txt.new.999999") << "torn"; }
    launch();
    EXPECT_FALSE(fs::exists(dir_ / "TEMP.999999"));
    EXPECT_FALSE(fs::exists(dir_ / "log.txt.new.999999"));
}

// The process may write files of at most `bytes` while it lives: a disk that is full.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    sighandler_t old_handler_;
};

// A save that cannot be written tells the player once per streak, logs the real reason each
// time and keeps the last good file.
TEST_F(HostileFiles, AFullDiskIsShownOnceAndKeepsTheLastGoodSave) {
    launch();
    global.SECURE_MONEY = 1000;
    save();
    const io::Bytes good = *io::read_file(SAVE_FILE);
    io::delete_file(LOG_FILE);
    {
        FullDisk full(64);
        for (int i = 0; i < 3; ++i) {
            global.SECURE_MONEY = 2000 + i;
            save();
        }
    }
    EXPECT_EQ(messages(), std::vector<std::string>{"Can't save the game: " + save_temp_name() + ": File too large"});
    size_t reasons = 0;
    for (const std::string& l : global.devLogList) reasons += l.find("Save failed (write): " + save_temp_name() + ": File too large") != std::string::npos;
    EXPECT_EQ(reasons, 3u);
    EXPECT_EQ(*io::read_file(SAVE_FILE), good);
    EXPECT_FALSE(io::file_exists(save_temp_name()));  // no torn piece takes the space
    // The disk has room again: the save goes through, and a new failure is shown again.
    save();
    EXPECT_EQ(read_save(SAVE_FILE)["money"], 2002);
    sys::clear_dialogs();
    {
        FullDisk full(64);
        save();
    }
    EXPECT_EQ(messages().size(), 1u);
}

// The log keeps its bound on a full disk: with no room for a second file it is cut in place,
// and a line that does not fit whole is not written at all.
TEST_F(HostileFiles, TheLogStaysBoundedAndWholeWhenNothingNewCanBeWritten) {
    std::string old;
    for (int i = 0; old.size() <= LOG_LIMIT; ++i) old += "old line " + std::to_string(i) + " " + std::string(90, 'x') + "\n";
    { std::ofstream(dir_ / LOG_FILE, std::ios::binary) << old; }
    // No new file can be made where the trimmed copy goes.
    fs::create_directory(dir_ / (std::string(LOG_TRIM_FILE) + "." + std::to_string(::getpid())));
    log("newest");
    const auto size = fs::file_size(dir_ / LOG_FILE);
    EXPECT_LE(size, old.size() / 2 + 200);
    auto lines = io::read_lines(LOG_FILE);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().rfind("old line ", 0), 0u);
    EXPECT_NE(lines.back().find("] newest"), std::string::npos);

    const auto before = fs::file_size(dir_ / LOG_FILE);
    {
        FullDisk full(before + 10);
        log("a line far longer than the ten bytes of room that are left on this disk");
    }
    EXPECT_EQ(fs::file_size(dir_ / LOG_FILE), before);
    EXPECT_NE(io::read_lines(LOG_FILE).back().find("] newest"), std::string::npos);
}

}  // namespace
