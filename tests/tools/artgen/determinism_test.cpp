// Generation is reproducible: painting and building again, in this process, gives the very
// bytes the build's own run of the generator wrote (another process, other addresses), and
// the whole assets folder stays inside the app's size budget.

#include "assets_util.hpp"

#include "artgen/models.hpp"
#include "artgen/sprites.hpp"

#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

namespace {

using namespace artgen_test;

struct TempDir {
    fs::path path;
    TempDir() : path(fs::temp_directory_path() / ("artgen_repeat_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Every regular file under dir by its path relative to dir.
std::map<std::string, std::vector<std::uint8_t>> files_under(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).generic_string()] = read_bytes(e.path());
    return out;
}

TEST(Determinism, ModelsAndSpritePagesRepeatByteForByte) {
    TempDir a, b;
    std::string error;
    ASSERT_TRUE(artgen::write_models(a.path.string(), error)) << error;
    ASSERT_TRUE(artgen::write_sprites(a.path.string(), error)) << error;
    ASSERT_TRUE(artgen::write_models(b.path.string(), error)) << error;
    ASSERT_TRUE(artgen::write_sprites(b.path.string(), error)) << error;
    const auto first = files_under(a.path), second = files_under(b.path);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        SCOPED_TRACE(name);
        const auto it = second.find(name);
        ASSERT_NE(it, second.end());
        EXPECT_TRUE(bytes == it->second);
        // The build's run of the generator, in a process of its own, wrote the same file.
        EXPECT_TRUE(bytes == read_bytes(assets() / name));
    }
}

TEST(Determinism, AssetsFolderStaysUnder25Megabytes) {
    std::uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(assets()))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 25u * 1000 * 1000);
}

}  // namespace
