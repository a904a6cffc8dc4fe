#pragma once
// The object that receives the platform's asynchronous callbacks (cloud, adverts, game
// services, notifications). The start-up scene creates it right after init; it lives until
// the app quits.

#include "core/kinds.hpp"

struct oPersistent : rt::Instance {
    static constexpr KindId kind = KindId::oPersistent;
    double cloudLoading = 0;        // 1 while a cloud check or a conflict choice is pending
    double cloudSynchronized = 0;   // 1 once the first cloud record of the run was handled
    double cloudWaitforSync = 30;   // seconds left of the wait for the first cloud answer
    double internet = 0;            // 1 once the trusted time has answered
    void create() override;         // sets up the social-network kit
};

// True when a good save write may be uploaded to the cloud.
bool cloud_upload_ready();
