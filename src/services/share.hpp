#pragma once
// Sharing and its daily reward.

struct oController;
// The share reward of the run controller's step.
void share_step(oController& c);
// The run controller's step items of the services: the reminder stages, then the share reward.
void push_and_share_step();
