#pragma once
// The cloud copy of the save.

#include <nlohmann/json.hpp>

#include <string>

// The cloud record of a save file: "version", "time", "data" (the file in base64), "size"
// (its length in bytes), "played", "device", "soft", "hard" and "level".
nlohmann::json cloud_record(const std::string& data, double size);
// Stores the record under "csfile_" + key in the platform's cloud (phones only).
void cloudsave_send(const std::string& key, const std::string& data, double size);
// A data-folder file's whole content in base64; a missing file logs and gives "".
std::string file_bin_return_string(const std::string& file);

struct oPersistent;
// The run's first received cloud record (iOS cloud event, Android "sync"), in oPersistent's
// context.
void handle_cloudsync(oPersistent& p, const std::string& text);
// The saved-games service's "sync" social event (its "key" and "data"), while the run has
// handled no record yet.
void cloud_sync_event(oPersistent& p, const nlohmann::json& map);

// Adopts the staged cloud copy, the chooser's cloud card: loads "CLOUDRAP" in place of the
// local progress; during the intro level that ends it, otherwise the menus move to the
// loaded level, pot and language and a run in progress ends. A copy that cannot be loaded
// is reported and the local progress stays, and then nothing more is uploaded in this run.
void cloudsave_leave_cloud();
