#include "platform/io/files.hpp"
#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    TempDir root;
    fs::path data = root.path / "data";
    fs::path assets = root.path / "assets";

    void SetUp() override {
        io::set_data_dir(data.string());
        io::set_assets_dir(assets.string());
        fs::create_directories(assets / "Pots");
        put(assets / "Pots" / "pot1.vxb", "vertices");
        put(root.path / "secret.txt", "outside");
    }
    static void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
};

TEST_F(Files, SetDataDirCreatesTheFolder) {
    EXPECT_TRUE(fs::is_directory(data));
    io::set_data_dir((root.path / "a" / "b").string());
    EXPECT_TRUE(fs::is_directory(root.path / "a" / "b"));
}

// Every data-folder operation refuses these names and touches nothing outside the folder.
TEST_F(Files, UnsafeDataNamesAreRefusedEverywhere) {
    const char* names[] = {"",         "/etc/passwd", "..",           ".",          "../secret.txt",
                           "sub/x.txt", "sub\\x.txt",  "a/../secret.txt", "C:secret", "bad\nname"};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(io::safe_name(n, false));
        EXPECT_EQ(io::data_path(n), "");
        EXPECT_FALSE(io::write_text(n, "x"));
        EXPECT_FALSE(io::append_text(n, "x"));
        EXPECT_FALSE(io::write_file(n, {1, 2}));
        EXPECT_FALSE(io::file_exists(n));
        EXPECT_FALSE(io::read_text(n).has_value());
        EXPECT_TRUE(io::read_lines(n).empty());
        EXPECT_EQ(io::file_size(n), -1);
        EXPECT_FALSE(io::delete_file(n));
        EXPECT_FALSE(io::sync_file(n));
    }
    io::write_text("ok.txt", "x");
    EXPECT_FALSE(io::rename_file("ok.txt", "../secret.txt"));
    EXPECT_FALSE(io::rename_file("../secret.txt", "ok.txt"));
    EXPECT_EQ(io::read_text("ok.txt"), "x");
    std::ifstream outside(root.path / "secret.txt");
    std::string content;
    std::getline(outside, content);
    EXPECT_EQ(content, "outside");
}

TEST_F(Files, AssetNamesMayHoldSubfoldersButNeverLeaveTheRoot) {
    EXPECT_TRUE(io::safe_name("Pots/pot1.vxb", true));
    EXPECT_FALSE(io::safe_name("Pots/pot1.vxb", false));
    EXPECT_EQ(io::read_asset_text("Pots/pot1.vxb"), "vertices");
    EXPECT_TRUE(io::asset_exists("Pots/pot1.vxb"));
    for (const char* n : {"../secret.txt", "Pots/../../secret.txt", "/etc/passwd", "Pots//pot1.vxb", "Pots/",
                          "Pots\\pot1.vxb"}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(io::safe_name(n, true));
        EXPECT_FALSE(io::read_asset(n).has_value());
        EXPECT_FALSE(io::asset_exists(n));
    }
    EXPECT_FALSE(io::read_asset("Pots").has_value());  // a folder is not a file
}

TEST_F(Files, TextAndBytesRoundTrip) {
    ASSERT_TRUE(io::write_text("log.txt", "first\r\nsecond\nthird"));
    EXPECT_EQ(io::read_lines("log.txt"), (std::vector<std::string>{"first", "second", "third"}));
    ASSERT_TRUE(io::append_text("log.txt", "\nfourth\n"));
    EXPECT_EQ(io::read_lines("log.txt"), (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(io::read_text("log.txt"), "first\r\nsecond\nthird\nfourth\n");  // bytes kept as written
    EXPECT_TRUE(io::append_text("new.txt", "made"));
    EXPECT_EQ(io::read_text("new.txt"), "made");

    io::Bytes bytes = {0, 255, 10, 13, 0, 26, 128};
    ASSERT_TRUE(io::write_file("WAKEUP", bytes));
    EXPECT_EQ(io::read_file("WAKEUP"), bytes);
    EXPECT_EQ(io::file_size("WAKEUP"), 7);
    ASSERT_TRUE(io::write_file("WAKEUP", {9}));  // replaces, never appends
    EXPECT_EQ(io::read_file("WAKEUP"), io::Bytes{9});
    ASSERT_TRUE(io::write_file("empty", {}));
    EXPECT_EQ(io::file_size("empty"), 0);
    EXPECT_TRUE(io::read_lines("empty").empty());
}

TEST_F(Files, MissingFiles) {
    EXPECT_FALSE(io::file_exists("none"));
    EXPECT_FALSE(io::read_file("none").has_value());
    EXPECT_TRUE(io::read_lines("none").empty());
    EXPECT_EQ(io::file_size("none"), -1);
    EXPECT_FALSE(io::delete_file("none"));
    EXPECT_FALSE(io::sync_file("none"));
    EXPECT_FALSE(io::rename_file("none", "other"));
}

TEST_F(Files, RenameReplacesAnExistingFileInOneStep) {
    ASSERT_TRUE(io::write_text("WAKEUP", "old save"));
    ASSERT_TRUE(io::write_text("TEMP", "new save"));
    ASSERT_TRUE(io::sync_file("TEMP"));
    ASSERT_TRUE(io::rename_file("TEMP", "WAKEUP"));
    EXPECT_EQ(io::read_text("WAKEUP"), "new save");
    EXPECT_FALSE(io::file_exists("TEMP"));
    // A failed rename leaves the target as it was.
    EXPECT_FALSE(io::rename_file("TEMP", "WAKEUP"));
    EXPECT_EQ(io::read_text("WAKEUP"), "new save");
}

TEST_F(Files, DeleteRemovesOnlyTheFile) {
    ASSERT_TRUE(io::write_text("CLOUDRAP", "copy"));
    EXPECT_TRUE(io::file_exists("CLOUDRAP"));
    EXPECT_TRUE(io::delete_file("CLOUDRAP"));
    EXPECT_FALSE(io::file_exists("CLOUDRAP"));
    EXPECT_FALSE(io::delete_file("CLOUDRAP"));
    EXPECT_TRUE(fs::is_directory(data));
}

// A name taken by a folder: every call reports failure instead of throwing or deleting it.
TEST_F(Files, AFolderInTheWayFailsCleanly) {
    fs::create_directories(data / "log.txt");
    EXPECT_FALSE(io::write_text("log.txt", "x"));
    EXPECT_FALSE(io::append_text("log.txt", "x"));
    EXPECT_FALSE(io::file_exists("log.txt"));
    EXPECT_FALSE(io::read_text("log.txt").has_value());
    EXPECT_EQ(io::file_size("log.txt"), -1);
    EXPECT_FALSE(io::delete_file("log.txt"));
    EXPECT_TRUE(fs::is_directory(data / "log.txt"));
}

// The appended file stays open between calls; whatever takes its name in the meantime gets
// the next append as a first call would: a new file after a deletion, the file renamed over
// it, and a refusal for a link or a folder (and the link's target stays as it was).
TEST_F(Files, AppendsFollowWhatTheNameHoldsNow) {
    struct Case {
        const char* what;
        void (*between)(const fs::path& data, const fs::path& secret);
        bool appended;
        const char* content;  // of log.txt afterwards, when it is a file
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&, const fs::path&) {}, true, "one\ntwo\n"},
        {"deleted", [](const fs::path& d, const fs::path&) { fs::remove(d / "log.txt"); }, true, "two\n"},
        {"emptied", [](const fs::path& d, const fs::path&) { put(d / "log.txt", ""); }, true, "two\n"},
        {"renamed over",
         [](const fs::path& d, const fs::path&) {
             put(d / "new", "kept\n");
             fs::rename(d / "new", d / "log.txt");
         },
         true, "kept\ntwo\n"},
        {"a link",
         [](const fs::path& d, const fs::path& secret) {
             fs::remove(d / "log.txt");
             fs::create_symlink(secret, d / "log.txt");
         },
         false, nullptr},
        {"a folder",
         [](const fs::path& d, const fs::path&) {
             fs::remove(d / "log.txt");
             fs::create_directory(d / "log.txt");
         },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data / "log.txt");
        ASSERT_TRUE(io::append_text("log.txt", "one\n"));
        c.between(data, root.path / "secret.txt");
        long long size = 0;
        EXPECT_EQ(io::append_text("log.txt", "two\n", &size), c.appended);
        if (c.content) {
            EXPECT_EQ(io::read_text("log.txt"), c.content);
            EXPECT_EQ(size, static_cast<long long>(std::string(c.content).size()));
        } else {
            EXPECT_EQ(size, -1);
        }
    }
    std::ifstream outside(root.path / "secret.txt");
    std::string content;
    std::getline(outside, content);
    EXPECT_EQ(content, "outside");
    // Another data folder gets its own file.
    fs::remove_all(data / "log.txt");
    ASSERT_TRUE(io::append_text("log.txt", "here\n"));
    io::set_data_dir((root.path / "other").string());
    ASSERT_TRUE(io::append_text("log.txt", "there\n"));
    EXPECT_EQ(io::read_text("log.txt"), "there\n");
    io::set_data_dir(data.string());
    EXPECT_EQ(io::read_text("log.txt"), "here\n");
}

TEST_F(Files, NestedDataPathsCreateTheirFolders) {
    std::string p = io::data_path_nested("ScrSht/noshader/123.png");
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(fs::path(p), data / "ScrSht" / "noshader" / "123.png");
    EXPECT_TRUE(fs::is_directory(data / "ScrSht" / "noshader"));
    EXPECT_EQ(io::data_path_nested("ScrSht/../../x.png"), "");
    EXPECT_FALSE(fs::exists(root.path / "x.png"));
}

// Links planted below the roots lead nowhere: every read, write, append, rename and new
// folder through one is refused, and the file outside stays as it was.
TEST_F(Files, LinksBelowTheRootsAreNeverFollowed) {
    const fs::path secret = root.path / "secret.txt";
    fs::create_directories(data);
    fs::create_directory(root.path / "elsewhere");
    fs::create_symlink(secret, data / "TEMP");
    fs::create_symlink(secret, data / "log.txt");
    fs::create_symlink(root.path / "elsewhere", data / "ScrSht");
    fs::create_symlink(secret, assets / "Pots" / "pot2.vxb");
    fs::create_symlink(root.path / "elsewhere", assets / "Linked");
    put(root.path / "elsewhere" / "a.vxb", "outside");
    put(data / "WAKEUP", "save");

    EXPECT_FALSE(io::write_file("TEMP", {1, 2, 3}));
    EXPECT_FALSE(io::append_text("log.txt", "line\n"));
    EXPECT_FALSE(io::read_text("log.txt").has_value());
    EXPECT_FALSE(io::file_exists("TEMP"));
    EXPECT_EQ(io::file_size("TEMP"), -1);
    EXPECT_FALSE(io::sync_file("TEMP"));
    EXPECT_FALSE(io::delete_file("TEMP"));
    // The save is not replaced by the link; a link in the save's way is replaced as a name,
    // and what it pointed to stays as it was.
    EXPECT_FALSE(io::rename_file("TEMP", "WAKEUP"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "WAKEUP")));
    EXPECT_TRUE(io::rename_file("WAKEUP", "log.txt"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "log.txt")));
    EXPECT_EQ(io::read_text("log.txt"), "save");
    EXPECT_EQ(io::data_path_nested("ScrSht/noshader/1.png"), "");
    EXPECT_FALSE(fs::exists(root.path / "elsewhere" / "noshader"));

    EXPECT_FALSE(io::asset_exists("Pots/pot2.vxb"));
    EXPECT_FALSE(io::read_asset("Pots/pot2.vxb").has_value());
    EXPECT_FALSE(io::read_asset("Linked/a.vxb").has_value());
    EXPECT_EQ(io::asset_path("Linked/a.vxb"), "");
    EXPECT_TRUE(io::read_asset("Pots/pot1.vxb").has_value());
    // The same for the folders the sound and sprite layers read by their own root.
    EXPECT_FALSE(io::read_under(assets.string(), "Pots/pot2.vxb").has_value());
    EXPECT_EQ(io::path_under(assets.string(), "Linked/a.vxb"), "");
    EXPECT_EQ(io::path_under(assets.string(), "../secret.txt"), "");
    EXPECT_EQ(io::read_under_text(assets.string(), "Pots/pot1.vxb").value_or(""), "vertices");

    std::ifstream in(secret);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "outside");
}

// A data folder that is itself reached through a link still works: only what lies below it
// is confined.
TEST_F(Files, TheRootItselfMayBeALink) {
    fs::create_directories(data);
    fs::create_symlink(data, root.path / "via");
    io::set_data_dir((root.path / "via").string());
    EXPECT_TRUE(io::write_text("a.txt", "x"));
    EXPECT_TRUE(io::rename_file("a.txt", "b.txt"));
    EXPECT_EQ(io::read_text("b.txt").value_or(""), "x");
}

// A FIFO in the way would block a plain open; it is refused like any other non-file.
TEST_F(Files, OnlyRegularFilesAreReadOrWritten) {
    fs::create_directories(data);
    ASSERT_EQ(mkfifo((data / "pipe").c_str(), 0644), 0);
    EXPECT_FALSE(io::read_file("pipe").has_value());
    EXPECT_FALSE(io::write_text("pipe", "x"));
    EXPECT_FALSE(io::rename_file("pipe", "x"));
}

TEST_F(Files, DefaultDataFolderIsThePerUserFolder) {
    TempDir home;
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.str().c_str(), 1), 0);
    std::string dir = io::default_data_dir();
    EXPECT_EQ(dir.rfind(home.str(), 0), 0u) << dir;
    EXPECT_NE(dir.find("Brevonia"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
