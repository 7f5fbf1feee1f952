/*
 * Turns a prepared JSON file into accounts, seeded partitions and third-party bindings in the
 * state folder. The file is first read into memory and its shape checked; then the folder is
 * locked and the stored accounts are loaded, because a binding may name a user that only the store
 * knows. Writing starts after the last of these checks, in the order accounts, partitions,
 * bindings. These are separate writes, so a failure among them leaves the earlier ones done.
 */
#include "seed_command.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_store.h"
#include "seeded_partitions.h"
#include "state_files.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;

// The partitions stay apart from the account because they go to a seed file of their own and not
// to the account store.
struct SeededUser {
    UserAccount account;
    std::map<std::string, std::string, std::less<>> partitions;
};

// The users of the file; false, with `error` saying why, for the first entry that is not one.
bool ReadUsers(const Json& file, std::int64_t now, std::vector<SeededUser>& users, std::string& error) {
    // A file without users is accepted, since it may only bind tokens to stored users.
    if (!file.contains("users")) return true;
    if (!file["users"].is_array()) {
        error = "\"users\" is not a list";
        return false;
    }
    for (const Json& entry : file["users"]) {
        // is_object comes first because value() throws on anything else. A missing field reads as
        // null, which is no string, so missing and wrongly typed fields get the same refusal.
        if (!entry.is_object() || !entry.value("userId", Json()).is_string() || !entry.value("password", Json()).is_string() ||
            entry["userId"].get<std::string>().empty()) {
            error = "a user needs a userId and a password";
            return false;
        }
        SeededUser user;
        user.account.userId = entry["userId"].get<std::string>();
        user.account.password = entry["password"].get<std::string>();
        const Json handle = entry.value("handle", Json());
        // A handle that is missing or not a string, such as 12, is replaced by one made from the
        // user id.
        user.account.handle = handle.is_string() ? handle.get<std::string>() : ShortHandle(user.account.userId);
        user.account.created = now;
        const Json lastLogin = entry.value("lastLogin", Json());
        // Anything but a whole number counts as 0, so 1.5 is not rounded.
        user.account.lastLogin = lastLogin.is_number_integer() ? lastLogin.get<std::int64_t>() : 0;
        const Json staff = entry.value("supportStaff", Json());
        user.account.supportStaff = staff.is_boolean() && staff.get<bool>();
        if (entry.contains("partitions")) {
            if (!entry["partitions"].is_object()) {
                error = "the partitions of " + user.account.userId + " are not an object of texts";
                return false;
            }
            for (const auto& [id, text] : entry["partitions"].items()) {
                // Only the type is checked here; the text itself is not parsed.
                if (!text.is_string()) {
                    error = "partition " + id + " of " + user.account.userId + " is not a JSON text";
                    return false;
                }
                user.partitions[id] = text.get<std::string>();
            }
        }
        users.push_back(std::move(user));
    }
    return true;
}

}  // namespace

int SeedBackendState(const std::filesystem::path& folder, const std::filesystem::path& file, std::ostream& out,
                     std::ostream& err) {
    const auto text = state_files::ReadAll(file);
    // Parsing without exceptions gives a discarded value for bad JSON, and an unreadable file
    // gives null. Neither is an object, so the one check below covers both.
    const Json parsed = text ? Json::parse(*text, nullptr, false) : Json();
    if (!parsed.is_object()) {
        err << "spacetowers-backend: " << file.string() << " is not a JSON object\n";
        return ExitFailed;
    }
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<SeededUser> users;
    std::string error;
    if (!ReadUsers(parsed, now, users, error)) {
        err << "spacetowers-backend: " << file.string() << ": " << error << "\n";
        return ExitFailed;
    }
    // Missing bindings count as an empty object, which makes both loops over them do nothing.
    const Json bindings = parsed.value("bindings", Json::object());
    if (!bindings.is_object()) {
        err << "spacetowers-backend: " << file.string() << ": \"bindings\" is not an object\n";
        return ExitFailed;
    }

    std::error_code code;
    // The error code is not looked at: if the folder could not be made, the lock file cannot be
    // opened either and the command stops there.
    std::filesystem::create_directories(folder, code);
    // A running server keeps the users in memory and would write over the seed.
    const auto lock = state_files::FolderLock::Acquire(folder / "backend.lock");
    if (!lock) {
        err << "spacetowers-backend: a server uses the state folder " << folder.string() << "\n";
        return ExitFailed;
    }
    AccountStore accounts(folder);
    if (!accounts.Load(error)) {
        err << "spacetowers-backend: " << error << "\n";
        return ExitFailed;
    }
    // Checks the bindings before anything is stored, so one bad binding among five keeps the other
    // four and the users out as well. The file's users are not in the store yet, hence the search
    // in both places.
    for (const auto& [idToken, userId] : bindings.items()) {
        const bool seeded = userId.is_string() && std::any_of(users.begin(), users.end(), [&](const SeededUser& user) {
                                return user.account.userId == userId.get<std::string>();
                            });
        if (idToken.empty() || !userId.is_string() || (!seeded && accounts.Find(userId.get<std::string>()) == nullptr)) {
            err << "spacetowers-backend: " << file.string() << ": a binding names no known user\n";
            return ExitFailed;
        }
    }

    std::vector<UserAccount> given;
    for (const SeededUser& user : users) given.push_back(user.account);
    // The accounts go in first, since the bindings below may name them.
    if (!accounts.Put(given)) {
        err << "spacetowers-backend: the users cannot be stored in " << folder.string() << "\n";
        return ExitFailed;
    }
    for (const SeededUser& user : users) {
        // A seed file without partitions would still be read as a seed and be served in place of
        // the player's image, so none is written.
        if (user.partitions.empty()) continue;
        if (!SeededPartitions::Write(folder, user.account.userId, user.partitions)) {
            err << "spacetowers-backend: the partitions of " << user.account.userId << " cannot be stored\n";
            return ExitFailed;
        }
    }
    for (const auto& [idToken, userId] : bindings.items()) {
        // The user id is known to be a string here, because the loop above refused the others.
        if (!accounts.BindThirdPartyId(userId.get<std::string>(), idToken)) {
            err << "spacetowers-backend: the binding of " << userId.get<std::string>() << " cannot be stored\n";
            return ExitFailed;
        }
    }
    // Counts the entries of the file, so a user listed twice counts as two.
    out << "seeded " << users.size() << " users and " << bindings.size() << " bindings\n";
    return ExitDone;
}
