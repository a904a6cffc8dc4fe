// Whole games headless: the autopilot plays through the runner, and a watcher checks the
// state every 600 frames and at every Scores page after a win.
//   alive      exit status 0 (no stuck line)
//   finite     no null (a non-finite number) among the dump's globals and objects
//   save       WAKEUP decodes, no TEMP is left, and a launch on a copy of the folder loads
//              the same level, popcorn and golden corn
//   monotonic  after the intro level: the saved level never falls and rises by exactly 1
//              per win; popcorn and golden corn never fall but by what the autopilot spends
//              in the shops; best score and play time never fall; hint flags never return to 0
//   per level  golden corn + 5 per boss won (none for the last, level 40, whose win keeps the
//              saved level at 40); the world follows the level outside the warp
//   counts     singletons exactly 1, at most one dialog, enemies within the director's cap
//              plus the formations held back behind it, and the road's kinds on each Scores page no more than on
//              the first
#include "core/save.hpp"
#include "core/save_container.hpp"
#include "scenario/autopilot.hpp"
#include "scenario/runner.hpp"
#include "support/test_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The director keeps at most 15 of the enemy family on the road; formations launched
// before that may add their members on top. Spawns held back while 15 are alive follow each
// other on consecutive steps once fewer are, each formation's members still to come, so a
// hero that kills slowly (no loadout) can see a few formations land together.
constexpr int ENEMY_CAP = 15, FORMATION_MAX = 10, HELD_BACK_FORMATIONS = 3;
constexpr double LAST_LEVEL = 40;

fs::path fresh_dir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("brv-play-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

bool has_null(const json& j) {
    if (j.is_null()) return true;
    if (j.is_structured())
        for (const auto& v : j)
            if (has_null(v)) return true;
    return false;
}

double num(const json& j, const char* key) { return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0; }

// Watches one run through the autopilot's observer.
struct Watch {
    json last;
    bool started = false;  // past the intro level
    int wins = 0;
    double level = 0, money = 0, donat = 0, best = 0, time = 0, donat_at_win = -1;
    double money_floor = 0;  // the balance of the check before the last win, spending added back: that
                             // win's save holds at least it less what the shops took since
    double spent_at_end = 0; // popcorn the shops took in the whole run
    std::vector<double> hints;
    std::map<std::string, int> road_at_first_win;  // the road's kinds on the first Scores page
    static constexpr int ROAD_SLACK = 16;          // one road's worth of palms (8 pairs)
    static constexpr int BOSS_BURST = 40;          // the popcorn a beaten boss bursts into
    std::vector<std::string> faults;

    void fault(long long frame, const std::string& what) {
        if (faults.size() < 20) faults.push_back("frame " + std::to_string(frame) + ": " + what);
    }

    void check(long long frame, bool won) {
        if (!won && frame % 600 != 0) return;
        json d = scenario::dump_state(frame);
        if (has_null(d["globals"]) || has_null(d["objects"])) fault(frame, "a non-finite number in the dump");
        const json& g = d["globals"];
        const json& in = d["instances"];
        for (const char* k : {"oController", "oUI", "oHero", "oBackground", "oAlphaDraw", "oDrawObstacles"})
            if (in.value(k, 0) != 1) fault(frame, std::string(k) + " count " + std::to_string(in.value(k, 0)));
        if (in.value("oDialog", 0) > 1) fault(frame, "more than one dialog");
        int enemies = 0;
        for (const auto& [k, v] : in.items())
            if (k.rfind("oEnemy", 0) == 0) enemies += v.get<int>();
        if (enemies > ENEMY_CAP + HELD_BACK_FORMATIONS * FORMATION_MAX) fault(frame, std::to_string(enemies) + " enemies");
        // The intro level plays its own world, saves nothing and starts from nothing by design.
        if (num(g, "introLevel") == 1) return;
        const json& c = d["objects"]["oController"];
        if (num(c, "warp") == 0 && num(c, "normalPlay") == 1 &&
            num(g, "world") != std::floor((num(c, "level") - 1) / 10))
            fault(frame, "world " + std::to_string(num(g, "world")) + " at level " + std::to_string(num(c, "level")));
        core_save_checks(frame);

        double lvl = num(g, "SECURE_LEVEL");
        // The balances with what the shops took added back.
        const scenario::autopilot::Spent spent = scenario::autopilot::spent();
        const double money_now = num(g, "SECURE_MONEY") + spent.popcorn;
        const double donat_now = num(g, "SECURE_DONAT") + spent.golden_corn;
        std::vector<double> h = g.contains("tutorialViewed") ? g["tutorialViewed"].get<std::vector<double>>()
                                                              : std::vector<double>{};
        if (started) {
            if (lvl < level) fault(frame, "the saved level fell");
            if (money_now < money) fault(frame, "popcorn fell");
            if (donat_now < donat) fault(frame, "golden corn fell");
            if (num(g, "maxScores") < best) fault(frame, "the best score fell");
            if (num(g, "totalTime") < time) fault(frame, "the play time fell");
            for (size_t i = 0; i < std::min(h.size(), hints.size()); ++i)
                if (hints[i] != 0 && h[i] == 0) fault(frame, "hint flag " + std::to_string(i) + " returned to 0");
        }
        if (won) {
            ++wins;
            for (const char* k : {"oPalm", "oObstacle", "oColumn", "oIcicle", "oDolphin", "oDolphinVertical",
                                  "oPopcorn", "oBonus", "oSnowman"}) {
                int n = in.value(k, 0);
                if (wins == 1) road_at_first_win[k] = n;
                // The streams bring scenery and leave pickups behind, so the counts vary from
                // one Scores page to the next; a build-up over the levels is what must not be.
                else if (n > road_at_first_win[k] + ROAD_SLACK + (std::string(k) == "oPopcorn" ? BOSS_BURST : 0))
                    fault(frame, std::string(k) + " " + std::to_string(n) + " on a Scores page, " +
                                     std::to_string(road_at_first_win[k]) + " on the first");
            }
            // Level 40 is the last: its win keeps the saved level at 40 and pays no golden corn.
            const bool last = level >= LAST_LEVEL;
            if (started && lvl != std::min(level + 1, LAST_LEVEL) && wins > 1)
                fault(frame, "a win moved the saved level by " + std::to_string(lvl - level));
            if (donat_at_win >= 0 && donat_now != donat_at_win + (last ? 0 : 5))
                fault(frame, "golden corn " + std::to_string(donat_now) + " after a boss, was " +
                                 std::to_string(donat_at_win));
            donat_at_win = donat_now;
            money_floor = money;
        }
        started = true;
        level = lvl;
        money = money_now;
        donat = donat_now;
        best = num(g, "maxScores");
        time = num(g, "totalTime");
        hints = h;
        last = d;
    }

    // The save on disk at this moment decodes.
    void core_save_checks(long long frame) {
        Decoded dec = decode_file(SAVE_FILE);
        if (dec.refused || json::parse(dec.text, nullptr, false).is_discarded()) fault(frame, "WAKEUP does not decode");
    }
};

// Runs the runner with the autopilot watched; returns its status.
int play(Watch& w, const std::vector<std::string>& args) {
    scenario::autopilot::set_observer([&](long long f, bool won) { w.check(f, won); });
    int rc = scenario::run(args);
    w.spent_at_end = scenario::autopilot::spent().popcorn;
    scenario::autopilot::set_observer(nullptr);
    return rc;
}

// A launch on a copy of the folder loads the same level, popcorn and golden corn.
void expect_relaunch_loads(const fs::path& data, const json& end, double saved_money_floor) {
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_NE(e.path().filename().string().rfind("TEMP", 0), 0u) << "a temporary file is left: " << e.path();
    fs::path copy = data.string() + "-copy", dump = data.string() + "-relaunch.json";
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
    ASSERT_EQ(scenario::run({"--frames", "60", "--data", copy.string(), "--dump", "60:" + dump.string()}), 0);
    json again = json::parse(read_file_text(dump));
    for (const char* k : {"SECURE_LEVEL", "SECURE_DONAT"})
        EXPECT_EQ(num(again["globals"], k), num(end["globals"], k)) << k;
    // Popcorn picked up after the last save (the autosave runs on game time, which nearly stops
    // on the Scores page) is not in the file yet; what was saved is all there.
    EXPECT_LE(num(again["globals"], "SECURE_MONEY"), num(end["globals"], "SECURE_MONEY"));
    EXPECT_GE(num(again["globals"], "SECURE_MONEY"), saved_money_floor);
    fs::remove_all(copy);
    fs::remove(dump);
}

std::string scenario_file(const char* name) { return std::string(BRV_SOURCE_DIR) + "/tests/scenarios/" + name; }

}  // namespace

// The first launch from an empty folder: the intro level, its end, level 1's start and story,
// levels 1 and 2.
fs::path first_launch_to_level_three(const fs::path& dir) {
    fs::path data = dir / "data", end = dir / "end.json";
    Watch w;
    EXPECT_EQ(play(w, {"--data", data.string(), "--seed", "7", "--frames", "400000", "--input",
                       scenario_file("first_launch.txt"), "--dump", "400000:" + end.string()}),
              0);
    for (const auto& f : w.faults) ADD_FAILURE() << f;
    json e = json::parse(read_file_text(end));
    EXPECT_GE(num(e["globals"], "SECURE_LEVEL"), 3);
    // The intro level's steering and charges hints were completed there and kept.
    const json& seen = e["globals"]["tutorialViewed"];
    EXPECT_EQ(seen[0], 1) << seen.dump();
    EXPECT_EQ(seen[6], 1) << seen.dump();
    expect_relaunch_loads(data, e, w.money_floor - w.spent_at_end);
    return data;
}

TEST(PlayTest, FirstLaunchToLevelThree) {
    fs::path dir = fresh_dir("first");
    first_launch_to_level_three(dir);
    fs::remove_all(dir);
}

TEST(PlayTest, ASecondLaunchPlaysLevelThreeFromTheMainPage) {
    fs::path dir = fresh_dir("second"), end = dir / "end.json";
    fs::path data = first_launch_to_level_three(dir);
    // The second launch starts level 3 from the Main page's tap to play.
    fs::path script = dir / "level3.txt";
    std::ofstream(script) << "1 call autopilot 4\n";
    Watch w2;
    ASSERT_EQ(play(w2, {"--data", data.string(), "--seed", "7", "--frames", "200000", "--input", script.string(),
                        "--dump", "200000:" + end.string()}),
              0);
    for (const auto& f : w2.faults) ADD_FAILURE() << f;
    EXPECT_EQ(w2.wins, 1);
    EXPECT_EQ(num(json::parse(read_file_text(end))["globals"], "SECURE_LEVEL"), 4);
    fs::remove_all(dir);
}

// A long play from a loadout: the wins it must print and the saved level at its end; returns
// the end's dump.
static json long_play(const char* name, const char* loadout, const char* script, int wins, double saved_level) {
    fs::path dir = fresh_dir(name), data = dir / "data", end = dir / "end.json";
    Watch w;
    EXPECT_EQ(play(w, {"--data", data.string(), "--seed", "7", "--save", scenario_file(loadout), "--frames", "2000000",
                       "--input", scenario_file(script), "--dump", "2000000:" + end.string()}),
              0);
    for (const auto& f : w.faults) ADD_FAILURE() << f;
    EXPECT_EQ(w.wins, wins);
    json e = json::parse(read_file_text(end));
    EXPECT_EQ(num(e["globals"], "SECURE_LEVEL"), saved_level);
    expect_relaunch_loads(data, e, w.money_floor - w.spent_at_end);
    fs::remove_all(dir);
    return e;
}

TEST(PlayTest, LevelsOneToTwelveFromTheLoadout) { long_play("long", "loadout.json", "levels_1_12.txt", 12, 13); }

// The rest of the game with a loadout that can win it: levels 13 to 40 through worlds 2 to 4,
// their bosses and the story bosses of levels 30 and 40, the closing hold, back to the menu.
TEST(PlayTest, LevelsThirteenToTheWinAtFortyFromALateLoadout) {
    json e = long_play("late", "loadout_late.json", "levels_13_40.txt", 28, 40);
    EXPECT_EQ(e["autopilot"].value("phase", ""), "Main page");
}

// What works on main already: the Main page, tap to play, the roulette, normal play, a
// death, the revive offer's No, the Scores page's Exit and tap to play again, until the
// attempts on the level run out.
TEST(PlayTest, LossesRunOutAfterTheAttemptsWithStatusFour) {
    fs::path dir = fresh_dir("loss"), data = dir / "data", script = dir / "s.txt", save = dir / "save.json",
             end = dir / "end.json";
    // No golden corn: the revive offer's Buy is out of reach, so each death is a loss.
    std::ofstream(save) << R"({"introLevel": 0, "level": 3, "money": 600, "donat": 0})";
    // The deaths are the test's, not the autopilot's: a road with no enemies kills no one.
    std::ofstream(script) << "1 call autopilot 4 2\n3000 call death\n6000 call death\n";
    Watch w;
    EXPECT_EQ(play(w, {"--data", data.string(), "--seed", "7", "--save", save.string(), "--frames", "20000", "--input",
                       script.string(), "--dump", "20000:" + end.string()}),
              4);
    for (const auto& f : w.faults) ADD_FAILURE() << f;
    json e = json::parse(read_file_text(end));
    EXPECT_LT(e["frame"].get<long long>(), 20000) << "the run ends when the autopilot is stuck";
    EXPECT_EQ(e["autopilot"]["state"], "stuck");
    EXPECT_EQ(e["autopilot"]["attempts"], 2);
    EXPECT_EQ(e["autopilot"]["level"], 3);
    // Two runs started, each from the Main page's tap to play.
    EXPECT_EQ(num(e["globals"], "attemptsWas"), 2);
    EXPECT_EQ(e["objects"]["oController"]["play"], 0);
    fs::remove_all(dir);
}

// A whole first game from an empty folder with no loadout: the intro level, then levels 1 to
// 12 won with what the autopilot earns and buys between levels. The report holds one row per
// win, in order, with what each level cost and brought.
TEST(PlayTest, FromAnEmptyFolderThroughTheIntroToTheLevelTwelveWinShopping) {
    fs::path dir = fresh_dir("empty"), data = dir / "data", end = dir / "end.json", script = dir / "s.txt",
             report = dir / "report.csv";
    std::ofstream(script) << "1 call autopilot 13 5 report " << report.string() << "\n";
    Watch w;
    EXPECT_EQ(play(w, {"--data", data.string(), "--seed", "3", "--frames", "2000000", "--input", script.string(),
                       "--dump", "2000000:" + end.string()}),
              0);
    for (const auto& f : w.faults) ADD_FAILURE() << f;
    EXPECT_EQ(w.wins, 12);
    json e = json::parse(read_file_text(end));
    EXPECT_EQ(num(e["globals"], "SECURE_LEVEL"), 13);
    expect_relaunch_loads(data, e, w.money_floor - w.spent_at_end);

    std::ifstream csv(report);
    std::string line;
    ASSERT_TRUE(std::getline(csv, line));
    EXPECT_EQ(line, scenario::autopilot::report_header());
    int level = 0;
    double spent = 0;
    std::string bought;
    while (std::getline(csv, line)) {
        std::vector<std::string> cols;
        std::string col;
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"') quoted = !quoted;
            else if (ch == ',' && !quoted) cols.push_back(std::exchange(col, ""));
            else col += ch;
        }
        cols.push_back(col);
        ASSERT_EQ(cols.size(), 15u) << line;
        EXPECT_EQ(std::stoi(cols[0]), ++level) << line;
        EXPECT_EQ(std::stoi(cols[1]), (level - 1) / 10) << line;  // the world
        EXPECT_GE(std::stoi(cols[2]), 1) << line;
        EXPECT_GT(std::stod(cols[3]), 0) << line;
        EXPECT_GT(std::stod(cols[5]), 0) << "popcorn picked up at level " << level;
        spent += std::stod(cols[6]);
        bought += cols[8];
    }
    EXPECT_EQ(level, 12);
    // A hero that leaves level 5 with 2,500 popcorn unspent is not shopping.
    EXPECT_GT(spent, 2000);
    EXPECT_NE(bought.find("gun"), std::string::npos);
    fs::remove_all(dir);
}

// The whole game from an empty folder with no loadout: the intro level, the 40 levels with
// their worlds, story bosses and shopping between them, the closing hold, back to the menu.
TEST(PlayTest, FromAnEmptyFolderToTheWinAtFortyShopping) {
    fs::path dir = fresh_dir("whole"), data = dir / "data", end = dir / "end.json", script = dir / "s.txt";
    std::ofstream(script) << "1 call autopilot 41\n";
    Watch w;
    EXPECT_EQ(play(w, {"--data", data.string(), "--seed", "3", "--frames", "3000000", "--input", script.string(),
                       "--dump", "3000000:" + end.string()}),
              0);
    for (const auto& f : w.faults) ADD_FAILURE() << f;
    EXPECT_EQ(w.wins, 40);
    json e = json::parse(read_file_text(end));
    EXPECT_EQ(num(e["globals"], "SECURE_LEVEL"), 40);
    EXPECT_EQ(e["autopilot"].value("phase", ""), "Main page");
    expect_relaunch_loads(data, e, w.money_floor - w.spent_at_end);
    fs::remove_all(dir);
}
