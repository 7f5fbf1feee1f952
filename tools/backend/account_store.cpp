/*
 * Keeps the accounts in memory and writes the whole list to one JSON file on every change. A
 * change is made on a copy, the copy is saved, and only then does it replace the list, so a failed
 * write leaves the store as it was. Load has to come first, because a save writes just what memory
 * holds and would replace accounts that were not read. Lookups scan the list and return pointers
 * into it, which the next successful change makes invalid.
 */
#include "account_store.h"

#include <algorithm>

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/system/guid.h"
#include "engine/system/secure_random.h"
#include "state_files.h"
#include "token_signer.h"

namespace {

using Json = nlohmann::ordered_json;

std::string Upper(std::string_view text) {
    std::string out(text);
    // toupper takes the values of an unsigned char; passing a negative char straight in is
    // undefined behaviour.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string ShortHandle(std::string_view userId) {
    // An id ending in "567890ab" gives "5678-90AB". Below 8 characters size() - 8 would wrap
    // around, so a short id is returned whole, without a dash.
    if (userId.size() < 8) return Upper(userId);
    return Upper(userId.substr(userId.size() - 8, 4)) + "-" + Upper(userId.substr(userId.size() - 4));
}

bool AccountStore::Load(std::string& error) {
    accounts.clear();
    if (!std::filesystem::exists(file)) return true;
    const auto text = state_files::ReadAll(file);
    // Parsing without exceptions turns bad JSON into a discarded value, which is no object, and an
    // unreadable file becomes null; both end in the error below.
    const Json parsed = text ? Json::parse(*text, nullptr, false) : Json();
    if (!parsed.is_object() || !parsed.contains("users") || !parsed["users"].is_array()) {
        error = file.string() + " is not a readable user list";
        return false;
    }
    for (const Json& entry : parsed["users"]) {
        if (!entry.is_object() || !entry.value("userId", Json()).is_string() ||
            !entry.value("password", Json()).is_string()) {
            error = file.string() + " holds a user without id or password";
            return false;
        }
        UserAccount account;
        account.userId = entry["userId"].get<std::string>();
        account.password = entry["password"].get<std::string>();
        account.handle = entry.value("handle", ShortHandle(account.userId));
        account.created = entry.value("created", std::int64_t{0});
        account.lastLogin = entry.value("lastLogin", std::int64_t{0});
        account.supportStaff = entry.value("supportStaff", false);
        if (entry.contains("thirdPartyId") && entry["thirdPartyId"].is_string()) {
            account.thirdPartyId = entry["thirdPartyId"].get<std::string>();
        }
        if (entry.contains("properties") && entry["properties"].is_object()) {
            for (const auto& [key, value] : entry["properties"].items()) {
                // Values that are not strings are left out, so the next save drops them from the
                // file.
                if (value.is_string()) account.properties[key] = value.get<std::string>();
            }
        }
        accounts.push_back(std::move(account));
    }
    return true;
}

bool AccountStore::SaveWith(const std::vector<UserAccount>& candidate) const {
    Json users = Json::array();
    for (const UserAccount& account : candidate) {
        Json entry = {{"userId", account.userId},
                      {"password", account.password},
                      {"handle", account.handle},
                      {"created", account.created},
                      {"lastLogin", account.lastLogin}};
        // An unbound account is written with null, which the string check in Load reads back as no
        // binding.
        entry["thirdPartyId"] = account.thirdPartyId ? Json(*account.thirdPartyId) : Json();
        entry["supportStaff"] = account.supportStaff;
        entry["properties"] = Json::object();
        for (const auto& [key, value] : account.properties) entry["properties"][key] = value;
        users.push_back(std::move(entry));
    }
    return state_files::WriteAtomically(file, Json{{"users", users}}.dump(2) + "\n", /*privateFile=*/true);
}

const UserAccount* AccountStore::Register(const std::optional<std::string>& thirdPartyId, std::int64_t now) {
    // 24 random bytes encode to 24 * 8 / 6 = 32 characters without padding. They are drawn first,
    // so a failing random source ends the call before an account is made.
    const auto secret = engine::SecureRandom().NextBytes(24);
    if (!secret || secret->size() != 24) return nullptr;
    UserAccount account;
    do {
        account.userId = engine::NewGuid();
    } while (Find(account.userId) != nullptr);
    account.password = Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(secret->data()), secret->size()));
    account.handle = ShortHandle(account.userId);
    account.created = now;
    account.thirdPartyId = thirdPartyId;

    std::vector<UserAccount> candidate = accounts;
    candidate.push_back(std::move(account));
    if (!SaveWith(candidate)) return nullptr;
    accounts = std::move(candidate);
    return &accounts.back();
}

const UserAccount* AccountStore::Find(std::string_view userId) const {
    for (const UserAccount& account : accounts) {
        if (account.userId == userId) return &account;
    }
    return nullptr;
}

bool AccountStore::PasswordMatches(std::string_view userId, std::string_view password) const {
    const UserAccount* account = Find(userId);
    // CRYPTO_memcmp reads the same length from both texts, so the sizes have to match first. Its
    // running time does not depend on where the texts differ.
    return account != nullptr && account->password.size() == password.size() &&
           CRYPTO_memcmp(account->password.data(), password.data(), password.size()) == 0;
}

bool AccountStore::SetProperties(std::string_view userId, const std::map<std::string, std::string>& properties) {
    std::vector<UserAccount> candidate = accounts;
    for (UserAccount& account : candidate) {
        if (account.userId != userId) continue;
        // Properties {a: 1, b: 2} merged with {b: 3} become {a: 1, b: 3}; a key is never removed
        // here.
        for (const auto& [key, value] : properties) account.properties[key] = value;
        if (!SaveWith(candidate)) return false;
        // Moving from the list being looped over is allowed only because the return follows at
        // once.
        accounts = std::move(candidate);
        return true;
    }
    return false;
}

const UserAccount* AccountStore::FindByThirdPartyId(std::string_view idToken) const {
    if (idToken.empty()) return nullptr;
    for (const UserAccount& account : accounts) {
        if (account.thirdPartyId && *account.thirdPartyId == idToken) return &account;
    }
    return nullptr;
}

bool AccountStore::BindThirdPartyId(std::string_view userId, const std::string& idToken) {
    // Without this check, a call for an unknown player would still take the token from its present
    // holder.
    if (Find(userId) == nullptr) return false;
    std::vector<UserAccount> candidate = accounts;
    for (UserAccount& account : candidate) {
        if (account.userId == userId) {
            account.thirdPartyId = idToken;
        } else if (account.thirdPartyId && *account.thirdPartyId == idToken) {
            // Releasing the old holder in the same pass lets one write move the token: if A holds
            // it and B is bound, the file never shows it with both.
            account.thirdPartyId.reset();
        }
    }
    if (!SaveWith(candidate)) return false;
    accounts = std::move(candidate);
    return true;
}

bool AccountStore::RecordLogin(std::string_view userId, std::int64_t now) {
    std::vector<UserAccount> candidate = accounts;
    for (UserAccount& account : candidate) {
        // An unknown id ends in the false after the loop, without a write.
        if (account.userId != userId) continue;
        account.lastLogin = now;
        if (!SaveWith(candidate)) return false;
        accounts = std::move(candidate);
        return true;
    }
    return false;
}

bool AccountStore::Put(const std::vector<UserAccount>& given) {
    std::vector<UserAccount> candidate = accounts;
    for (const UserAccount& account : given) {
        // The search covers entries of `given` already added, so for an id given twice the later
        // one wins. A stored account is replaced whole, properties included, where SetProperties
        // would merge.
        auto stored = std::find_if(candidate.begin(), candidate.end(),
                                   [&](const UserAccount& existing) { return existing.userId == account.userId; });
        if (stored != candidate.end()) {
            *stored = account;
        } else {
            candidate.push_back(account);
        }
    }
    if (!SaveWith(candidate)) return false;
    accounts = std::move(candidate);
    return true;
}

bool AccountStore::Put(const UserAccount& account) { return Put(std::vector<UserAccount>{account}); }
