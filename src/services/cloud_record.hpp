#pragma once
// The reader of a received cloud record's copy of the save. Kept apart from the rest of the
// cloud sync so that it can be fuzzed alone: it reads, checks and decodes, and changes
// nothing.

#include "platform/io/files.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The largest record text that is read; a save takes a few KiB.
constexpr size_t CLOUD_RECORD_MAX_BYTES = 1024 * 1024;
// The longest device name that the chooser's card shows, in characters.
constexpr size_t CLOUD_DEVICE_NAME_CHARS = 64;

// A copy that passed every check, with the values that adopting it would load.
struct CloudCopy {
    io::Bytes file;            // the save container, as "CLOUDRAP" stages it
    double time = 0;           // the copy's own "time"; NaN when it holds no valid one
    double level = 1, money = 0, donat = 0, totalTime = 0;
    std::string deviceName = "Unknown";
};

// The copy under a record's "data", or nothing. The text must be strict standard base64
// (padded, no other characters), "size" a whole number equal to the decoded length, and the
// bytes a save container whose digest matches, holding one JSON object with numeric "money",
// "donat" and "level". The values are made safe as the load makes them.
std::optional<CloudCopy> read_cloud_copy(const nlohmann::json& record);

// The record's text as a JSON object, or nothing when it is longer than
// CLOUD_RECORD_MAX_BYTES, no JSON or no object.
std::optional<nlohmann::json> read_cloud_record(const std::string& text);
