#pragma once
// The folder the device's local stand-ins (ads, attribution, social, games service,
// notifications, device id) keep their files in. It lies outside the data folder, as a phone's
// services keep their state apart from the app's: wiping the game's data leaves it.
//
//   device.json   how the device is set up (read only); missing: every stand-in's defaults
//   calls.jsonl   one object a line for each call a stand-in received:
//                 {"sdk":"ads","call":"SetHasUserConsent","args":{"value":false}}
//   anything else a stand-in's own state, each replaced atomically
//
// Keys, tokens and passwords never go into calls.jsonl; callers pass only what may be read.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class DeviceFolder {
public:
    explicit DeviceFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    // The object in "device.json", read once. Missing, unreadable or not an object: an empty
    // object (one log line unless it was missing).
    const nlohmann::json& Setup() const { return setup; }

    // A stand-in's own file, parsed: nullopt when missing, and when it does not parse (with a log
    // line naming it), so the stand-in starts from its defaults.
    std::optional<nlohmann::json> ReadJson(const std::string& name) const;
    // Replaces the file with `value` atomically. False (with a log line) when it was not written.
    bool WriteJson(const std::string& name, const nlohmann::json& value);

    // Appends {"sdk","call","args"} as one line to "calls.jsonl". Any thread may call it.
    void RecordCall(std::string_view sdk, std::string_view call,
                    const nlohmann::json& args = nlohmann::json::object());

private:
    std::filesystem::path root;
    nlohmann::json setup;
    std::mutex callsMutex;
};

// The device folder for a data folder that is given none: the data folder's path + "-device".
std::filesystem::path DefaultDeviceFolder(const std::filesystem::path& dataFolder);

// The device of this run, or null when no stand-ins run (tests, and the adapters' "other
// platform" branch). The app sets it at start; tests set their own around a case.
DeviceFolder* Device();
void SetDevice(std::shared_ptr<DeviceFolder> device);

}  // namespace platform
