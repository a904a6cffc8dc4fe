#pragma once
// The run controller. It exists from the splash's end until the app quits: it keeps the frame
// clock, reads input, steers the hero, sets the forward speed, directs the music and holds
// the run state that every other object reads.

#include "core/kinds.hpp"

#include <array>
#include <map>
#include <string>
#include <vector>

struct oController : rt::Instance {
    static constexpr KindId kind = KindId::oController;

    // --- run state ---
    double play = 0;              // 1 while a run is in progress
    double playf = 0;             // ramp 0..1 that follows play
    double playfc = 0;            // eased playf
    double pause = 0;
    double level = 0;             // the level in play (the saved level outside the intro level)
    double replay = 0;            // 1 while replaying an older world
    double replayLevel = 0;       // the level whose budget and tables the spawner uses
    double popcornLeftFull = 0;   // the level's money budget
    double enemyhpm = 1;          // the level's enemy strength
    double normalPlay = 0;        // a level is played with nothing in front of it (set in draw)
    double rewarded = 0;          // the revive offer is up
    double rewardedProposed = 0;  // the video revive was used in this run
    double cornContinue = 0;      // golden-corn revives bought in this run
    double endOfLevel = 0;
    double bosstime = 0;
    double boss = 0;              // the boss instance's id, 0 when none
    double dialog = 0;
    double dialogsFinished = 0;
    double intro = 1, introsin = 1, introWhite = 1;
    double moveIntro = 0;
    double savetimer = 0;
    double lowFpsTimer = 0, highFpsTimer = 0;
    double playAgain = 0;

    // --- clock and VR alternation ---
    double VRF = 0;      // VR mode: the eye this frame draws, 0 or 1
    double VRT = 0;      // VR mode: the real step held back from the first frame of a pair
    double ssSlomo = 1;  // developer freeze factor of the game clock; 1 in play

    // --- input, gestures, steering, forward speed, screen metrics ---
    std::array<double, 2> swipexp{0, 0}, swipeyp{0, 0}, swipetp{0, 0};
    double swipeup = 0, swipedown = 0, swipeleft = 0, swiperight = 0;
    double quicktap = 0, mediumtap = 0;
    double inert = 0, maxspd = 10, accel = 0.4, pamp = 200;
    double fval = 1;
    double ww = 0, hh = 0, w = 0, h = 0;
    double vrTiltY = 0, vrTiltYp = 0, vrTiltZ = 0, vrTiltZp = 0;
    double camdir = 0, jolt = 0;

    // --- music and music intensity ---
    std::array<int, 6> menuMusic{110, 112, 109, 108, 107, 107};
    std::array<int, 6> gameMusic{115, 113, 116, 114, 113, 113};
    std::array<int, 6> madBuffer{2, 0, 3, 1, 0, 0};
    std::array<double, 6> madmult{2, 1, 1.5, 2, 1, 1};
    std::array<std::vector<double>, 6> randomphrases;
    int music = -1;               // the playing music voice
    int musicIs = 0;              // the world whose menu track music plays
    int musicNext = -1, nextMusicIs = -1;
    double musicPositionWas = 0;
    double pitchsin = 0;
    double musicLagN = 0, musicLagTime = 0, musicLagLength = 0;
    double bsod = 0;
    int rpsnd = -1;               // the voice phrase playing
    double popcornpitch = 1, popcornpitcht = 0;
    double spawnf = 0;
    double smad = 0, ssmad = 0, sssmad = 0;
    int clearColour = 0;          // the frame's clear colour chosen by the music step

    // --- other groups read or written by the run control ---
    double warp = 0, warptime = 0, overMaxLvl = 0, toBeContinuedSkip = 0;
    double introLevelTime = 0;
    double spawnpoints = 0, spawnpointsfull = 0, spawnpause = 0, obstaclesTime = 0;
    double bossPercent = 0;
    std::string bossPercentString;
    double lastFireRateBonus = 0;
    std::vector<double> abilitiesList;
    double adrenaline = 0, acharges = 0, acharge = 0;
    double matesUnlocked = 0;
    double labMate = -1;         // instance id of the mate body in the lab, -1 none
    double labscreen_surf = -1;  // the lab monitor picture, 512 x 256, made on first use
    double adrenalineDraw = 0;   // the slow-motion look is drawn this frame
    double pfx = 0;
    double spage = 0;
    double tutorialShow = 0, tutorialId = -1;
    double fogcol = 0, fogstart = 500, fogend = 2000;
    double serverTimeRequest = -1;  // id of the pending time request
    double serverTimeStatus = 0;    // the trusted time: 0 waiting, 1 known, 2 failed
    double serverTimeInc = 0;       // real seconds gathered towards the next trusted second
    std::vector<std::string> timekey;  // the time reply's keys, in the order of the fields
    // The daily reminders' re-planning: -1 idle, else the pending notifications cancelled so
    // far; real seconds to its next step and between two steps; reminders planned, one a
    // day; the platform's walk over the pending notifications (-1 none); the id being
    // cancelled (below 0: none left).
    double pushSetupStage = -1, pushSetupTimer = 0, pushSetupPause = 0.25, pushSetupDays = 7;
    double pushSetupMap = -1, pushSetupNid = -1;
    double nameUpdated = 0;  // 1 once the player name was refreshed at sign-in in this run
    double scrshtMode = 0, devAutoplay = 0;

    // --- developer tools ---
    double DEVcmdstring = -1;          // id of the pending console prompt
    double devConsoleCount = 0;        // presses on the Settings page's hidden target
    double devConsolePassDialog = -1;  // id of the pending password prompt
    std::string devConsolePass;        // the text last typed into the password prompt
    double DEVgetlevel = -1, DEVgetespm = -1, devGpadCallback = -1;  // pending number prompts
    double devGpadOutput = -1;         // gamepad slot the overlay prints; -1 the slot in use
    double antiNoiseDev = 0;           // the overlay lists every playing sound
    double devQuib = 0;                // saving records the timing trace
    std::string devQuibTxt;            // the timing trace
    double devQuibLast = 0;            // timer reading of the trace's last mark, microseconds
    double devsound = 1;               // master sound on or off
    double ssPlay = 1;                 // screenshot mode: 1 freezes time
    double devMusicInt = 0, devMusicIntN = 0;  // spawn intensity summed over the run's steps
    double devBenchmark = -1;          // the benchmark timeline's next moment, -1 idle

    // --- fields read by the abilities, adrenaline, pickups and level progression ---
    double adrenalinetime = 0;              // real seconds of threat in this episode
    double anotherAdrenalineTrigger = 0;    // an actor about to strike asks for slow motion
    std::array<double, 4> atrigger{37, 10, 9, 43};  // watched kinds: obstacle, enemy, bullet, missile
    std::vector<double> bonuslist;          // the bonus kinds on the road, one entry per bonus
    std::array<double, 5> bonusColors{65535, 11403519, 16776960, 65280, 4235519};
    std::array<double, 5> bonusFrTex{2, 4, 0, 1, 3};
    std::array<double, 2> bonusColorsMate{187, 11262720};
    std::array<double, 2> mateBonusFrTex{3, 5};
    double DEVespm = 1;                     // developer multiplier of every popcorn drop
    double popcornLeft = 0;

    void create() override;
    void begin_step() override;  // the frame clock, before any step of any object
    void step() override;
    void draw_begin() override;
    void draw() override;
    void draw_gui() override;
    void async_http(const rt::AsyncEvent& ev) override;
    void async_dialog(const rt::AsyncEvent& ev) override;

    // --- fields read by the bodies, the hero and the weapons ---
    double achargeused = 0;      // an adrenaline charge is in use
    double camdmg = 0, camdmgLong = 0;  // red hit flashes
    double devAccuracy = 0, devAccuracyN = 0;  // developer hit counters
    // Light rings: 100 rows of (id, x, y, z, colour), the next row, and live explosions.
    std::vector<std::array<double, 5>> bulletlar = std::vector<std::array<double, 5>>(100, std::array<double, 5>{});
    double bulletlari = 0;
    std::vector<std::array<double, 5>> explar = std::vector<std::array<double, 5>>(100, std::array<double, 5>{});
    double explari = 0;
    double explosions = 0;

    // --- fields read by the level director, the enemies and the obstacles ---
    double lastSpawned = -1, lastSpawnedType = 0;
    double stacktype = -1, stack = 0, stackpath = -1, stackside = 1, stacksky = 0, stackdt = 0;
    double nibiruBoss = -1;
    double palmspawn = -1, obstaclespawn = 0, dolphinspawn = 0;
    double meat = 2;
    std::map<double, std::vector<double>> spawnersmap;     // launcher id -> launched enemy ids
    std::vector<double> frblist;                           // live fire-rate bonus carriers (ids)
    std::array<double, KIND_COUNT> spoints{}, slevel{};    // cost and first level by kind number
    std::vector<double> etstack, etsingle;                 // formation and single kinds, in walk order
    std::array<double, 2> bossType{};
    std::array<double, 51> specialBoss{};
    std::array<double, 6> obstacle{};
    // --- fields read by scene rendering ---
    double camxhr = 0;     // eased lateral follow of the hero
    double camzhr = 50;    // eased hero height
    double tarxd = 0;      // lagging copy of the eye x (brain form)
    double skylighty = 0, skylightz = 0;  // sky-light direction (y, z)
    double horizon = 0;    // screen y of the horizon, written by the backdrop
    double ssCamx = 0, ssCamy = 0, ssCamz = 100, ssTarx = 0, ssTary = 300, ssTarz = 0, ssFov = 60;  // screenshot camera
    double backcol = 16777215;  // the sky gradient's top
    double adrenalineFov = 0, adrenalineFactor = 0, adrenalineUsedFactor = 0;
    // --- fields read by the HUD ---
    std::vector<double> abilitiesListSpin;  // the three ability ids dealt to the roulette
    std::vector<double> abilityStackable{1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0};  // may be dealt twice
    double shareReward = 0;                 // a share would earn golden corn
    double shareDidFinish = 0;              // Android: a share sheet was opened and not yet seen back too soon
    double shareAndroidTime = 0;            // device date-time of the last share
    // --- fields read by frame compositing ---
    int adrenalineSurf = -1;     // half-size surface of the threat silhouettes
    int adrenalineSurfHD = -1;   // full-size surface of the high-quality slow-motion path
    int warpsurf = -1;           // the frame redirected while the warp distorts it
    int vrsurf = -1;             // the left eye's frame in the VR mode
    // Body materials that are heavy (skipped below quality 3): [0] set_shader_cubemap,
    // [1] set_shader_normal_output.
    std::array<double, 2> heavyShader{1, 0};

    // --- fields read by the intro level ---
    double analIntroPercent = 100;  // the last budget step reported, in twentieths
};

// The run controller, or null before the splash has created it.
inline oController* controller() { return rt::first<oController>(); }
