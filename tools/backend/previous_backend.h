#pragma once
// The previous backend, as the game's old HTTP client speaks to it: form posts to "/live" + an
// endpoint path, each with an "action" field, answered with a status and a JSON body. Accounts
// live in "previous_users.json" (owner-only, it holds the passwords), each player's image in the
// state folder under the prefix "previous_" + user id, replayed from the uploads by the same
// rules as the current backend's. Sessions live only as long as the process. Not thread-safe:
// the server calls it from its one thread.
//
//   Auth:   register; login_password (userId, password); validate_credentials (userId, password)
//   GameDB: getLastTransactionId, applyTransactions (b64coding, transactions), getDB
//           (partitionId), all with sessionId; an unknown session is 401.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "account_store.h"
#include "foundation/logger.h"
#include "user_image.h"

class TransactionRegistry;

struct FormAnswer {
    int status = 200;
    std::string body;
};

using FormValues = std::map<std::string, std::string, std::less<>>;

// The fields of an "application/x-www-form-urlencoded" body; nullopt for a bad %-escape.
std::optional<FormValues> DecodeFormBody(std::string_view body);

class PreviousBackend {
public:
    static constexpr std::string_view AuthPath = "/live/Auth";
    static constexpr std::string_view GameDBPath = "/live/GameDB";

    PreviousBackend(std::filesystem::path folder, TransactionRegistry& registry, std::function<std::int64_t()> now);

    // Reads the accounts; false, with `error` saying why, when the file cannot be read.
    bool Load(std::string& error);

    // One form post to `path`.
    FormAnswer Handle(std::string_view path, const FormValues& form);

    AccountStore& Accounts() { return accounts; }
    // The player's image, loaded on first use; null when its files cannot be read.
    UserImage* ImageOf(const std::string& userId);
    static std::string ImagePrefix(const std::string& userId) { return "previous_" + userId; }

private:
    FormAnswer Auth(const FormValues& form);
    FormAnswer GameDB(const FormValues& form);

    std::filesystem::path folder;
    Logger log{"PreviousBackend"};
    TransactionRegistry& registry;
    std::function<std::int64_t()> now;
    AccountStore accounts;
    std::map<std::string, std::string, std::less<>> sessions;  // session id -> user id
    std::map<std::string, std::unique_ptr<UserImage>, std::less<>> images;
};

// The partition as a server keeps it: the data with "v", the version of the image it belongs to.
std::optional<std::string> ServedPartitionJson(const TransactionDB& db, std::string_view partitionId);
