#pragma once
// Each area of the game registers its kinds' classes, its callable scripts and its dump
// fields through one function. game.cpp calls them all, in this order, at start-up and
// whenever a test rebuilds the runtime.

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

void register_startup(rt::Runtime& r, rt::Registry& reg);  // start-up, frame clock, helpers, telemetry
void register_tables(rt::Runtime& r, rt::Registry& reg);   // economy formulas and game tables
void register_save(rt::Runtime& r, rt::Registry& reg);     // save container and progress record
void register_text(rt::Runtime& r, rt::Registry& reg);     // UI texts, languages, fonts, formatting
void register_models(rt::Runtime& r, rt::Registry& reg);   // model catalogue and asset files
