#pragma once
// The progress record and the save file: one JSON object of the whole progress and the
// settings, kept in "WAKEUP" inside the save container.

#include "core/save_read.hpp"

#include <string>

// Creates every cell of the record at 0, sized by the tables, and seeds the random
// generator: the only seeding of a launch.
void init_secure_data();

// Reads "WAKEUP" (cloud 0) or the staged cloud copy "CLOUDRAP" (cloud 1) and applies it.
// 1 when a save was applied, else 0. A local save that cannot be used starts fresh (the
// refused file is kept as "WAKEUP.bad"); a cloud copy that cannot be used changes nothing.
// Either way the run score becomes 0.
double load(double cloud);

// Writes the whole record and the settings into "WAKEUP". Nothing while the intro level
// is pending or running.
void save();

// Back to the fresh-start progress: type 1 after the intro level (currencies, level,
// upgrades, pots, mates), type 0 also the flames, the challenge times, the best score, the
// worn pot, the time played and the attempts. Saves nothing.
void reset_progress(double type);

// The save's JSON object from the current values (what save writes).
Json save_object();
// Applies a save's object; cloud 1 leaves the device's own settings alone.
void apply_save_object(const Json& obj, bool cloud);
// Every cell and setting to the values of a first launch.
void fresh_start();

// True when a save's object carries its progress: "money", "donat" and "level" as numbers.
// A cloud copy without them is not taken.
bool holds_progress(const Json& obj);
// A number key of a save's object ("money", "level", "totalTime", ...) as load applies it:
// the key's default when missing, mistyped or not finite, then made safe the same way (the
// level whole and within 1..40). No log lines. NaN for a key that load does not know.
double save_number(const Json& obj, const char* key);

// The files of the save.
inline const char* const SAVE_FILE = "WAKEUP";
inline const char* const CLOUD_FILE = "CLOUDRAP";
inline const char* const REFUSED_SAVE_FILE = "WAKEUP.bad";
