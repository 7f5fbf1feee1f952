#pragma once
// The platform's protected storage for secrets (the backend password of each database). Secrets
// never go into the data folder or a log line. One process-wide store, replaceable by the app at
// start and by tests around a case, in the same way as engine::Files().
//
// The desktop stand-in keeps one file readable and writable only by the user (mode 0600 in a 0700
// folder), replaced atomically on each change, outside the data folder:
//   $ST_CREDENTIALS_FILE when set, else $XDG_CONFIG_HOME/SpaceTowers/credentials, else
//   ~/.config/SpaceTowers/credentials.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret stored under `key`, or nullopt when there is none or the store cannot be read.
    virtual std::optional<std::string> Load(const std::string& key) = 0;
    // Stores `secret` under `key`, replacing any earlier one. True only when the secret is
    // stored; on false the earlier secret, if any, is still there.
    virtual bool Store(const std::string& key, const std::string& secret) = 0;
    // Removes the secret under `key`. True when it is gone afterwards, also when there was none.
    virtual bool Remove(const std::string& key) = 0;
};

// The key of a database's secret: two data folders, or two prefixes in one folder, never share
// an entry. A null or empty prefix is spelled "<empty>".
std::string DatabaseCredentialKey(std::string_view dataFolder, std::string_view prefix);

// The file-backed stand-in described above. `file` is where the secrets live.
class FileCredentialStore : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path file);

    std::optional<std::string> Load(const std::string& key) override;
    bool Store(const std::string& key, const std::string& secret) override;
    bool Remove(const std::string& key) override;

    const std::filesystem::path& File() const { return file; }

    // The default location described above, from the environment.
    static std::filesystem::path DefaultFile();

private:
    std::filesystem::path file;
};

// Secrets kept in memory only, for tests and headless runs.
class MemoryCredentialStore : public CredentialStore {
public:
    std::optional<std::string> Load(const std::string& key) override;
    bool Store(const std::string& key, const std::string& secret) override;
    bool Remove(const std::string& key) override;

private:
    std::map<std::string, std::string> entries;
};

// The process-wide store; until one is set, a FileCredentialStore at DefaultFile().
CredentialStore& Credentials();
// Replaces the process-wide store; null restores the default.
void SetCredentials(std::shared_ptr<CredentialStore> store);

}  // namespace platform
