#pragma once
// The object that receives the platform's asynchronous callbacks (cloud, adverts, game
// services, notifications). The start-up scene creates it right after init; it lives until
// the app quits.

#include "core/kinds.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct oPersistent : rt::Instance {
    static constexpr KindId kind = KindId::oPersistent;
    // Steps between two tries of the cloud start while it may not start yet.
    static constexpr double CLOUD_START_RETRY_STEPS = 15;
    // Steps before the start is issued again after the cloud answered with an error.
    static constexpr double CLOUD_ERROR_RETRY_STEPS = 15 * 60;

    double cloudInitialized = 0;     // 1 once the cloud start was issued
    double cloudSynchronized = 0;    // 1 once the first cloud record of the run was handled
    double cloudWaitforSync = 30;    // seconds left before a save is uploaded without a record
    double cloudTime = 5;            // length of the start-up cloud wait, seconds
    double cloudTimer = 0;           // seconds left of the start-up cloud wait (iOS)
    double cloudConflict = 0;        // 1 while a newer cloud copy waits for the player's choice
    double cloudConflictLevel = -1;  // the cloud copy's level, popcorn, golden corn, device,
    double cloudConflictSoft = -1;   // seconds played and save time, for the chooser's card
    double cloudConflictHard = -1;
    std::string cloudConflictDevice = "Unknown";
    double cloudConflictPlayed = 0;
    double cloudConflictTime = 0;
    double cloudLoading = 0;         // 1 while the start-up wait runs or a conflict is open
    double waitController = 0;       // 1 while the conflict chooser is due but not requested
    double cloudAdoptFailed = 0;     // 1 after the chosen cloud copy could not be loaded: no more uploads
    double cloudError = 0;           // 1 after the cloud answered with an error, until a good answer
    double internet = 0;             // 1 once the time server answered with a time
    double rewardType = -1;          // reward kind of the rewarded video being shown, -1 none
    double rewardedFinished = 0;     // 1 once the current video was watched to its end
    double rewardedWait = 0;         // seconds since the video was shown, while it has not closed
    std::vector<std::string> socialPermissions;  // what the console's social login asks for

    void create() override;
    void alarm(int k) override;      // the cloud start
    void step() override;
    void async_social(const rt::AsyncEvent& ev) override;
    void async_cloud(const rt::AsyncEvent& ev) override;
    void async_push(const rt::AsyncEvent& ev) override;
};

// True when a good save write may be uploaded to the cloud: the run's cloud record was
// handled, or the wait for it ran out while the cloud gave no error; never while the player
// has still to choose between a newer cloud copy and the local progress, nor for the rest of
// the run after the chosen cloud copy could not be loaded.
bool cloud_upload_ready();

// A received map or record as a log line shows it: at most 64 KiB of the text, and then
// its length.
std::string logged_text(const std::string& text);
std::string logged_json(const nlohmann::json& map);
