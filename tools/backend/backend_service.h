#pragma once
// What the backend answers: one received text in, one reply text out, with no network in between,
// so the transport, the fault rules and the tests share one set of rules.
//
// Every request gets exactly one answer: its reply, or an error datagram with the request's
// datagramId (-1 when the text had none), a code (400 refused, 401 bad or expired token, 500 the
// server could not store or read its state) and a text. A request that changes state is answered
// only after the change is on disk; a failed write changes nothing. The one-way reports
// (telemetry batches, streamed log entries) are answered only when refused: their answer is empty
// when they were kept.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "account_store.h"
#include "store_ledger_check.h"
#include "inbox_store.h"
#include "previous_backend.h"
#include "backend/datagram_catalogue.h"
#include "foundation/logger.h"
#include "state_files.h"
#include "token_signer.h"
#include "transactions/transaction_registry.h"
#include "user_image.h"
#include "user_reports.h"

class SocketDatagram;

// One received text, read but not yet handled.
struct BackendRequest {
    // The request's address, "type/subType" ("ping" for the health check), empty for a text that
    // names none.
    std::string pair;
    std::int32_t datagramId = -1;
    std::unique_ptr<SocketDatagram> datagram;  // null when the text was refused while reading
    std::string refusal;                        // the error datagram's text for such a text
};

class BackendService {
public:
    // Seconds since 1970-01-01 UTC.
    using Clock = std::function<std::int64_t()>;

    struct Options {
        std::int64_t tokenLifetimeSeconds = 3600;
        Clock clock;  // the system clock when empty
        // The store stand-in's folder; uploaded store purchases are checked against its ledger.
        std::optional<std::filesystem::path> storeDir;
    };

    // Takes the state folder for this process: locks it, makes the signing key and the default
    // configuration at the first start, reads the users. Null, with `error` saying why, when the
    // folder is locked by another server or cannot be read or written. The engine's file layer
    // must be rooted at `folder` while the service lives (the player images are the game's files).
    static std::unique_ptr<BackendService> Open(const std::filesystem::path& folder, Options options,
                                                std::string& error);

    // Reads a received text into its class; cheap, changes nothing.
    BackendRequest Read(std::string_view text) const;
    // Handles a request read by Read and gives the answer's text.
    std::string Answer(BackendRequest& request);
    // Read, then Answer.
    std::string Handle(std::string_view text);

    // The push that starts the log stream of `userId` ("logs"/"startEngineLogStream" with a
    // recipient token for that player), or that stops it when `stop`. Nullopt, with `problem`
    // saying why, for an unknown user.
    std::optional<std::string> LogStreamPush(const std::string& userId, bool stop, std::string& problem);

    // The sender of the server's own admin messages, one of the game's operator ids.
    static constexpr const char* OperatorSender = "0f5e7c1a-9b2d-4e8f-a6c3-5d4b3a2f1e0d";

    // Posts an admin message, encoded with the game's payload classes, into a player's inbox:
    //   {"receiver": "<userId>", "sender": "<userId>" (default OperatorSender), "text": "...",
    //    "commands": [{"command": "giveCurrency", "currency": "SpaceCash"|"Microchips"|"Energy"|"Credits",
    //                  "amount": N},
    //                 {"command": "giveItem", "item": <item type number>, "amount": N},
    //                 {"command": "setPreview", "preview": true|false},
    //                 {"command": "exchangeUser", "environment": "Live", "userId": "...", "password": "..."}]}
    // The new message's id; nullopt, with `problem` saying why, for a request it refuses or a
    // failed write.
    std::optional<std::string> PostAdminMessage(const nlohmann::ordered_json& request, std::string& problem);

    const std::filesystem::path& Folder() const { return folder; }
    // The previous backend's HTTP side, sharing this state folder.
    PreviousBackend& Previous() { return previous; }
    // The server's log, for failures of its network side.
    void LogError(std::string_view text) { log.Error(text); }

private:
    BackendService(std::filesystem::path folder, state_files::FolderLock lock, std::vector<std::uint8_t> key,
                   Options options);

    std::string Dispatch(SocketDatagram& request, const std::optional<std::string>& tokenUser);
    UserImage* ImageOf(const std::string& userId);
    std::int64_t Now() const;
    // "migration": the previous account becomes an account here with its user id, password and
    // image; the copied partitions are handed out to the holder of that password.
    std::string CopyPreviousUser(SocketDatagram& request, const std::string& userId, const std::string& password);
    std::string MigrationDB(SocketDatagram& request, const std::string& userId, const std::string& password,
                            const std::vector<std::string>& partitions);

    std::filesystem::path folder;
    state_files::FolderLock lock;
    TokenSigner signer;
    Options options;
    AccountStore accounts;
    InboxStore inbox;
    Logger log{"Backend"};
    DatagramTypeLookup lookup;
    TransactionRegistry registry;
    std::map<std::string, std::unique_ptr<UserImage>, std::less<>> images;
    UserReports reports;
    std::optional<StoreLedgerCheck> purchaseCheck;
    PreviousBackend previous;
};

// The signing key kept in the state folder ("signing.key", owner-only); made on first use.
// Nullopt when it can neither be read nor made.
std::optional<std::vector<std::uint8_t>> LoadOrMakeSigningKey(const std::filesystem::path& folder);
