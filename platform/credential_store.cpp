#include "platform/credential_store.h"

#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::json;

// Reads the whole secrets file as a JSON object of key to secret. An absent file is an empty
// object; an unreadable or malformed one is nullopt, so a write never replaces secrets it could
// not read.
std::optional<Json> ReadEntries(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        if (error) return std::nullopt;
        return Json::object();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// Replaces the secrets file, readable and writable by the user alone, in a folder only the user
// can enter.
bool ReplaceEntries(const std::filesystem::path& file, const Json& entries) {
    // The file's JSON text holds only UTF-8; a key or secret that is not cannot be stored.
    std::string text;
    try {
        text = entries.dump();
    } catch (const Json::exception&) {
        return false;
    }
    const auto folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) return false;
        ::chmod(folder.c_str(), 0700);
    }
    return ReplaceFileAtomically(file, text, 0600, 0700);
}

// Every game on the machine shares the file, one entry per database, and each change rewrites it
// whole: without this lock two games storing at once would each write back what they read, and
// one of the two entries would be lost. Held across the read and the replacement.
class WriterLock {
public:
    explicit WriterLock(const std::filesystem::path& file) {
        const auto folder = file.parent_path();
        if (!folder.empty()) {
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (error) return;
            ::chmod(folder.c_str(), 0700);
        }
        const auto lockFile = file.string() + ".lock";
        fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return;
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd);
                fd = -1;
                return;
            }
        }
    }
    ~WriterLock() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

std::mutex storeMutex;
std::shared_ptr<CredentialStore> currentStore;

}  // namespace

std::string DatabaseCredentialKey(std::string_view dataFolder, std::string_view prefix) {
    // A newline cannot occur in a folder path the app makes, so the two parts cannot run together.
    std::string key(dataFolder);
    key += '\n';
    key += prefix.empty() ? std::string_view("<empty>") : prefix;
    return key;
}

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : file(std::move(file)) {}

std::filesystem::path FileCredentialStore::DefaultFile() {
    if (const char* explicitFile = std::getenv("ST_CREDENTIALS_FILE"); explicitFile && *explicitFile) {
        return explicitFile;
    }
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::filesystem::path(home) / ".config";
    } else {
        config = ".config";
    }
    return config / "SpaceTowers" / "credentials";
}

std::optional<std::string> FileCredentialStore::Load(const std::string& key) {
    const auto entries = ReadEntries(file);
    if (!entries) return std::nullopt;
    const auto found = entries->find(key);
    if (found == entries->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool FileCredentialStore::Store(const std::string& key, const std::string& secret) {
    const WriterLock lock(file);
    if (!lock.Held()) return false;
    auto entries = ReadEntries(file);
    if (!entries) return false;
    (*entries)[key] = secret;
    return ReplaceEntries(file, *entries);
}

bool FileCredentialStore::Remove(const std::string& key) {
    const WriterLock lock(file);
    if (!lock.Held()) return false;
    auto entries = ReadEntries(file);
    if (!entries) return false;
    if (!entries->contains(key)) return true;
    entries->erase(key);
    return ReplaceEntries(file, *entries);
}

std::optional<std::string> MemoryCredentialStore::Load(const std::string& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

bool MemoryCredentialStore::Store(const std::string& key, const std::string& secret) {
    entries[key] = secret;
    return true;
}

bool MemoryCredentialStore::Remove(const std::string& key) {
    entries.erase(key);
    return true;
}

CredentialStore& Credentials() {
    std::lock_guard lock(storeMutex);
    if (!currentStore) currentStore = std::make_shared<FileCredentialStore>(FileCredentialStore::DefaultFile());
    return *currentStore;
}

void SetCredentials(std::shared_ptr<CredentialStore> store) {
    std::lock_guard lock(storeMutex);
    currentStore = std::move(store);
}

}  // namespace platform
