#pragma once
// The registered players: "users.json" in the state folder, readable by its owner only, because
// it holds the passwords the server hands out (and hands back on lookups).
//
//   {"users": [{"userId", "password", "handle", "created", "lastLogin", "thirdPartyId", "supportStaff",
//               "properties": {}}]}
//
// "thirdPartyId" is the ID token of the games account bound to the player; a token is bound to
// one player at most.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UserAccount {
    std::string userId;    // 36 characters, a random GUID
    std::string password;  // URL-safe, 32 characters
    std::string handle;    // the short public id the client shows
    std::int64_t created = 0;
    std::int64_t lastLogin = 0;  // seconds since 1970; 0 before the first login
    std::optional<std::string> thirdPartyId;
    bool supportStaff = false;
    std::map<std::string, std::string> properties;
};

class AccountStore {
public:
    explicit AccountStore(std::filesystem::path folder) : file(std::move(folder) / "users.json") {}
    // A store in a file of another name in the state folder.
    AccountStore(std::filesystem::path folder, std::string_view fileName) : file(std::move(folder) / fileName) {}

    // Reads the file; a missing file is an empty store. False, with `error` saying why, for a
    // file that cannot be read.
    bool Load(std::string& error);

    // Makes, stores and returns a new account; null when the file could not be written (the store
    // then holds no trace of it).
    const UserAccount* Register(const std::optional<std::string>& thirdPartyId, std::int64_t now);

    const UserAccount* Find(std::string_view userId) const;
    // Whether the pair names an account; compares in constant time per account.
    bool PasswordMatches(std::string_view userId, std::string_view password) const;

    // Merges `properties` into the account's and stores them; false when the file could not be
    // written (nothing changed then).
    bool SetProperties(std::string_view userId, const std::map<std::string, std::string>& properties);

    // The player the games account of `idToken` is bound to, or null.
    const UserAccount* FindByThirdPartyId(std::string_view idToken) const;
    // Binds `idToken` to the player, taking it from any other; false when the player is unknown
    // or the file could not be written (nothing changed then).
    bool BindThirdPartyId(std::string_view userId, const std::string& idToken);
    // Keeps the time of the player's latest login; false as BindThirdPartyId.
    bool RecordLogin(std::string_view userId, std::int64_t now);
    // Adds the accounts, each replacing a stored one of the same id, in one write; false when the
    // file could not be written (nothing changed then).
    bool Put(const std::vector<UserAccount>& given);
    // Stores `account` as Put does a list.
    bool Put(const UserAccount& account);

    const std::vector<UserAccount>& Accounts() const { return accounts; }

private:
    bool SaveWith(const std::vector<UserAccount>& candidate) const;

    std::filesystem::path file;
    std::vector<UserAccount> accounts;
};

// The short handle of a user id: the 4 characters starting 8 before its end and its last 4,
// upper-cased, joined by "-".
std::string ShortHandle(std::string_view userId);
