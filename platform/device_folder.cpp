/*
 * Keeps small JSON files under one root folder, appends call records to a log there, and holds the
 * process-wide pointer to the current folder object. The constructor creates the root and then
 * reads the set-up through ReadJson, so Setup() does not change afterwards. RecordCall has its own
 * mutex for the log file; a second mutex guards the current pointer.
 */
#include "platform/device_folder.h"

#include "platform/atomic_file.h"

#include "engine/system/engine_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

using Json = nlohmann::json;

std::mutex deviceMutex;
std::shared_ptr<DeviceFolder> currentDevice;

// The file's text, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void AppendLine(const std::filesystem::path& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::WriteLog(engine::LogChannel::Error, "Cannot record a device call in " + file.string());
        return;
    }
    std::size_t written = 0;
    // write may accept only part of the line, so each pass goes on at `written`: if 60 of 100
    // bytes went out, the next call sends the 40 from offset 60. An interrupted call is repeated;
    // another error or a zero result ends the loop.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

DeviceFolder::DeviceFolder(std::filesystem::path root) : root(std::move(root)), setup(Json::object()) {
    std::error_code error;
    // The parameter hides the member and has already been moved from, so this->root is needed
    // here.
    std::filesystem::create_directories(this->root, error);
    if (error) engine::WriteLog(engine::LogChannel::Error, "Cannot create the device folder " + this->root.string());
    if (auto parsed = ReadJson("device.json")) {
        if (parsed->is_object()) {
            setup = std::move(*parsed);
        } else {
            engine::WriteLog(engine::LogChannel::Error, "device.json is not an object; using the defaults");
        }
    }
}

std::optional<Json> DeviceFolder::ReadJson(const std::string& name) const {
    const auto text = ReadText(root / name);
    if (!text) return std::nullopt;
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        engine::WriteLog(engine::LogChannel::Error, "Cannot read the device file " + name + "; using the defaults");
        return std::nullopt;
    }
    return parsed;
}

bool DeviceFolder::WriteJson(const std::string& name, const Json& value) {
    std::string text;
    try {
        // dump throws on a string that is not UTF-8. It runs before the file is touched, so the
        // earlier content stays.
        text = value.dump(2);
    } catch (const Json::exception&) {
        engine::WriteLog(engine::LogChannel::Error, "Cannot write the device file " + name + ": not UTF-8");
        return false;
    }
    text += '\n';
    if (ReplaceFileAtomically(root / name, text)) return true;
    engine::WriteLog(engine::LogChannel::Error, "Cannot write the device file " + name);
    return false;
}

void DeviceFolder::RecordCall(std::string_view sdk, std::string_view call, const Json& args) {
    Json entry = {{"sdk", sdk}, {"call", call}, {"args", args}};
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced rather than thrown on.
    std::string line = entry.dump(-1, ' ', false, Json::error_handler_t::replace);
    line += '\n';
    std::lock_guard lock(callsMutex);
    AppendLine(root / "calls.jsonl", line);
}

std::filesystem::path DefaultDeviceFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path folder = dataFolder;
    // "data/" has an empty file name, and appending to it would give "data/-device"; its parent
    // "data" gives "data-device". The last test ends the loop at "/", which is its own parent.
    while (folder.has_filename() == false && folder.has_parent_path() && folder != folder.parent_path()) {
        folder = folder.parent_path();  // "data/" names the same folder as "data"
    }
    folder += "-device";
    return folder;
}

DeviceFolder* Device() {
    // The lock covers only the read of the pointer. The caller gets no share in ownership, so the
    // result must not be kept across a SetDevice that drops the last owner.
    std::lock_guard lock(deviceMutex);
    return currentDevice.get();
}

void SetDevice(std::shared_ptr<DeviceFolder> device) {
    std::lock_guard lock(deviceMutex);
    currentDevice = std::move(device);
}

}  // namespace platform
