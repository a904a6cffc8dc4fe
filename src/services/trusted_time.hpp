#pragma once
// The trusted current time: the time server's last answer, moved on by the game's own count
// of real seconds.

#include "platform/runtime/async.hpp"

// The date of global.SECURE_TIME (year..second) when its fields form a valid date, else the
// never-time sentinel global.myBirthTime.
double get_secure_time();

// The states of oController.serverTimeStatus.
constexpr double SERVER_TIME_WAITING = 0;
constexpr double SERVER_TIME_KNOWN = 1;
constexpr double SERVER_TIME_FAILED = 2;

// Sends the time server's request (a GET of its root) and waits for its reply.
void request_server_time();
// The run controller's HTTP event: the reply to the pending time request sets the state,
// the trusted time and the menu badges; other replies are ignored.
void server_time_reply(const rt::AsyncEvent& ev);
// The run controller's begin step: while the time is known, one more second of the trusted
// time for every real second, at most one a step.
void server_time_tick();
// Takes the fields as a good reply would: the time, the known state and the badges. False
// (and nothing changes) without a run controller or when the fields form no date and time.
bool set_trusted_time(double year, double month, double day, double hour, double minute, double second);
