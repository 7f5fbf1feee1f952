/*
 * Turns one JSON datagram text into one answer text, keeping everything it knows about players in
 * a single state folder. Open locks that folder, readies the signing key and configuration file,
 * and loads the stores; a service exists only if all of that works. Handle runs Read, which picks
 * the datagram's class and parses it, then Answer, which checks the auth token where the class
 * asks for one and passes on to Dispatch. Dispatch serves each request from the accounts, the
 * inbox, the reports or a player's image, and images stay cached between requests.
 * PostAdminMessage and LogStreamPush work outside that path: one stores a message for a player,
 * the other only builds a text to send.
 */
#include "backend_service.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "backend/admin_message.h"
#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/health_datagrams.h"
#include "backend/logs_datagrams.h"
#include "backend/migration_datagrams.h"
#include "backend/server_config_datagrams.h"
#include "backend/telemetry_datagrams.h"
#include "backend/third_party_account_datagrams.h"
#include "backend/user_datagrams.h"
#include "config_file.h"
#include "seeded_partitions.h"
#include "engine/system/guid.h"
#include "engine/system/secure_random.h"

namespace {

// Both the stored file and a fresh key must have exactly this length. Changing it makes
// LoadOrMakeSigningKey refuse the key file of an existing folder, and Open then fails there.
constexpr std::size_t SigningKeyBytes = 32;

// The error carries the id of the request it answers, or -1 when no id could be read. Codes used
// here are 400 for a request that is refused, 401 for a bad token and 500 when the server's own
// storage or signing fails.
std::string ErrorText(std::int32_t datagramId, std::int32_t code, std::string text) {
    const auto error = SocketDatagram::Error(std::move(text));
    error->datagramId = datagramId;
    error->errorCode = code;
    return error->ToJson();
}

// A reply of class T to `request`, with the envelope filled in.
template <class T>
std::string ReplyText(const SocketDatagram& request, T& reply) {
    reply.EnsureTypes();
    // The id is taken from the request, so a client with several requests under way on one
    // connection can tell which one this answers.
    reply.datagramId = request.datagramId;
    return reply.ToJson();
}

// Names a datagram for messages: type "migration" with subtype "copyUser" gives
// "migration/copyUser". A missing or empty subtype leaves the type alone, without a slash.
std::string PairOf(const SocketDatagram& datagram) {
    std::string pair = datagram.type.value_or("");
    if (datagram.subType && !datagram.subType->empty()) pair += "/" + *datagram.subType;
    return pair;
}

}  // namespace

// Returns the folder's key, making and storing one on the first start. Tokens signed before a
// restart stay verifiable because the same bytes are read back.
std::optional<std::vector<std::uint8_t>> LoadOrMakeSigningKey(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "signing.key";
    if (const auto stored = state_files::ReadAll(file)) {
        // A file of another length, say 31 bytes, is refused and left in place. Replacing it with
        // a fresh key would end every token signed with the old one.
        if (stored->size() != SigningKeyBytes) return std::nullopt;
        return std::vector<std::uint8_t>(stored->begin(), stored->end());
    }
    const auto fresh = engine::SecureRandom().NextBytes(SigningKeyBytes);
    if (!fresh || fresh->size() != SigningKeyBytes) return std::nullopt;
    const std::string text(fresh->begin(), fresh->end());
    // The key is stored before it is handed out, so no token is signed with a key that the next
    // start could not find.
    if (!state_files::WriteAtomically(file, text, /*privateFile=*/true)) return std::nullopt;
    return std::vector<std::uint8_t>(fresh->begin(), fresh->end());
}

// Each step that fails sets `error` and returns null. The lock comes before the key and the
// configuration file because both may be written here, and two servers starting in one new folder
// could otherwise each make a key of their own.
std::unique_ptr<BackendService> BackendService::Open(const std::filesystem::path& folder, Options options,
                                                     std::string& error) {
    std::error_code code;
    // The result and `code` are not looked at: the call also returns false for a folder that
    // already exists. The test below decides for both cases, and also catches a plain file of that
    // name.
    std::filesystem::create_directories(folder, code);
    if (!std::filesystem::is_directory(folder)) {
        error = folder.string() + " is not a folder the server can use";
        return nullptr;
    }
    auto lock = state_files::FolderLock::Acquire(folder / "backend.lock");
    if (!lock) {
        error = "another server uses the state folder " + folder.string();
        return nullptr;
    }
    auto key = LoadOrMakeSigningKey(folder);
    if (!key) {
        error = "the signing key in " + folder.string() + " can neither be read nor made";
        return nullptr;
    }
    if (!EnsureConfigFile(folder)) {
        error = "the configuration file in " + folder.string() + " cannot be written";
        return nullptr;
    }
    // The lock moves into the service and so is held as long as the service is. If a Load below
    // fails, the service is destroyed on return and the folder is given up with it.
    std::unique_ptr<BackendService> service(
        new BackendService(folder, std::move(*lock), std::move(*key), std::move(options)));
    // Each Load writes its own reason into `error`, so nothing is added here.
    if (!service->accounts.Load(error)) return nullptr;
    if (!service->inbox.Load(error)) return nullptr;
    if (!service->previous.Load(error)) return nullptr;
    return service;
}

// The clock handed to `previous` captures `this`, so the service must stay at one address for its
// whole life; Open keeps it on the heap for that. `folder` is copied rather than moved, since the
// stores in the list below still read the parameter.
BackendService::BackendService(std::filesystem::path folder, state_files::FolderLock lock,
                               std::vector<std::uint8_t> key, Options options)
    : folder(folder),
      lock(std::move(lock)),
      signer(std::move(key)),
      options(std::move(options)),
      accounts(folder),
      inbox(folder),
      lookup(DatagramCatalogue(), log),
      reports(folder),
      previous(folder, registry, [this] { return Now(); }) {
    // Plain `options` would name the constructor's parameter, which has already been moved from;
    // `this->options` is the member that holds the values. Without a store folder `purchaseCheck`
    // stays empty and images get no purchase check.
    if (this->options.storeDir) purchaseCheck.emplace(*this->options.storeDir);
}

namespace {

// The admin command a control request names; null, with `problem` saying why, for one it does
// not know or whose fields are missing.
AdminCommandPtr AdminCommandOf(const nlohmann::ordered_json& entry, std::string& problem) {
    using Json = nlohmann::ordered_json;
    // An entry that is not an object gets an empty kind, matches no command and ends at the
    // unknown-command message.
    const std::string kind = entry.is_object() ? entry.value("command", std::string()) : std::string();
    const auto number = [&entry](const char* key) -> std::optional<std::int32_t> {
        // The `contains` test has to come first: operator[] on a const JSON object is undefined
        // for a missing key. Only integers pass, so 5 is taken while 5.0 and "5" count as missing.
        if (!entry.contains(key) || !entry[key].is_number_integer()) return std::nullopt;
        return entry[key].get<std::int32_t>();
    };
    const auto text = [&entry](const char* key) {
        return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string();
    };
    if (kind == "giveCurrency") {
        // Names must match exactly, including case: "Credits" is found, "credits" is refused with
        // the message below. A missing currency takes the same way out, because `text` gives an
        // empty string for it.
        static const std::map<std::string, CurrencyTypes> currencies = {{"Credits", CurrencyTypes::Credits},
                                                                        {"SpaceCash", CurrencyTypes::SpaceCash},
                                                                        {"Microchips", CurrencyTypes::Microchips},
                                                                        {"Energy", CurrencyTypes::Energy}};
        const auto currency = currencies.find(text("currency"));
        if (currency == currencies.end() || !number("amount")) {
            problem = "giveCurrency takes a currency and an amount";
            return nullptr;
        }
        return std::make_unique<GiveCurrencyCmd>(currency->second, *number("amount"));
    }
    if (kind == "giveItem") {
        if (!number("item") || !number("amount")) {
            problem = "giveItem takes an item number and an amount";
            return nullptr;
        }
        return std::make_unique<GiveItemCmd>(static_cast<ItemTypes>(*number("item")), *number("amount"));
    }
    if (kind == "setPreview") {
        if (!entry.contains("preview") || !entry["preview"].is_boolean()) {
            problem = "setPreview takes preview true or false";
            return nullptr;
        }
        return std::make_unique<SetPreviewCmd>(entry["preview"].get<bool>());
    }
    if (kind == "exchangeUser") return std::make_unique<ExchangeUserCmd>(text("environment"), text("userId"), text("password"));
    // Dumping the name as JSON puts it in quotes and escapes it, so odd characters in the request
    // stay readable in the message.
    problem = "unknown admin command " + Json(kind).dump();
    return nullptr;
}

}  // namespace

// Stores a message with optional commands in the receiver's inbox and returns the new message's
// id. On failure it returns nothing, and `problem` says why. Without a usable sender the message
// goes out as OperatorSender.
std::optional<std::string> BackendService::PostAdminMessage(const nlohmann::ordered_json& request, std::string& problem) {
    if (!request.is_object() || !request.contains("receiver") || !request["receiver"].is_string()) {
        problem = "an admin message needs a receiver";
        return std::nullopt;
    }
    const std::string receiver = request["receiver"].get<std::string>();
    const std::string sender = request.contains("sender") && request["sender"].is_string()
                                   ? request["sender"].get<std::string>()
                                   : std::string(OperatorSender);
    if (accounts.Find(receiver) == nullptr) {
        problem = "no user " + receiver;
        return std::nullopt;
    }
    std::vector<AdminCommandPtr> commands;
    if (request.contains("commands")) {
        if (!request["commands"].is_array()) {
            problem = "\"commands\" is a list";
            return std::nullopt;
        }
        // All commands are built before anything is posted, so one bad entry refuses the whole
        // message. With three entries and the second unknown, the first is dropped too and the
        // inbox is unchanged.
        for (const auto& entry : request["commands"]) {
            AdminCommandPtr command = AdminCommandOf(entry, problem);
            if (!command) return std::nullopt;
            commands.push_back(std::move(command));
        }
    }
    AdminMessage payload;
    payload.SetAdminMessage(request.value("text", std::string()), std::move(commands));
    std::string type, data;
    // The payload becomes a type and a data string, the same two values a player's own post
    // supplies, so the inbox takes both kinds of message through one Post.
    if (!UserMessagePayloadUtil::SerializePayload(payload, type, data)) {
        problem = "the admin message classes are not installed";
        return std::nullopt;
    }
    const auto posted = inbox.Post(sender, receiver, type, data, Now());
    if (!posted) {
        problem = "the inbox cannot be stored";
        return std::nullopt;
    }
    return posted->messageId.value_or("");
}

// Builds the text that asks a client to start or stop streaming its log; sending it is left to the
// caller. It answers no request, so the datagram does not go through ReplyText and no id is copied
// into it.
std::optional<std::string> BackendService::LogStreamPush(const std::string& userId, bool stop, std::string& problem) {
    if (accounts.Find(userId) == nullptr) {
        problem = "no user " + userId;
        return std::nullopt;
    }
    if (stop) {
        LogsStopEngineLogStreamDatagram push;
        push.EnsureTypes();
        return push.ToJson();
    }
    LogsStartEngineLogStreamDatagram push;
    push.EnsureTypes();
    // The start request carries a token made with the service's own signer for this user. AddLogs
    // is given the same signer when log datagrams arrive. A stop needs no token.
    push.recipientToken = UserReports::StreamToken(signer, userId, Now());
    return push.ToJson();
}

// Whole seconds since the Unix epoch, or whatever `options.clock` returns when one is set. Tokens
// are issued and verified against this one clock: at 1000 with a lifetime of 600, a token is
// issued to expire at 1600.
std::int64_t BackendService::Now() const {
    if (options.clock) return options.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Loads a player's image on first use and returns the cached one afterwards. `images` owns it, so
// callers must not keep the pointer across requests: CopyPreviousUser erases the entry. A failed
// load is not cached, and the next request tries again.
UserImage* BackendService::ImageOf(const std::string& userId) {
    if (const auto found = images.find(userId); found != images.end()) return found->second.get();
    auto image = std::make_unique<UserImage>(folder, userId);
    if (!image->Load()) return nullptr;
    // The image gets a pointer into the service's own optional, so `purchaseCheck` must not be
    // reset while images are cached. It is set before the image enters the cache, so no cached
    // image lacks it.
    if (purchaseCheck) image->SetPurchaseCheck(&*purchaseCheck);
    return images.emplace(userId, std::move(image)).first->second.get();
}

// Reads the text twice: first as a bare envelope to learn its type, then as the class the
// catalogue names for that type. The result holds either a datagram or a refusal text ready to
// send. No player state is touched.
BackendRequest BackendService::Read(std::string_view text) const {
    BackendRequest read;
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
    const auto object = OrderedJson::parse(text, nullptr, false);
    SocketDatagram envelope;
    std::string problem;
    if (object.is_discarded() || !envelope.ReadJson(object, &problem)) {
        // For text that is not JSON the envelope was never read and `problem` is still empty,
        // hence the fixed wording. No id is known at this point, so the error carries -1.
        read.refusal = ErrorText(-1, 400, "Cannot read datagram: " + (problem.empty() ? "not JSON" : problem));
        return read;
    }
    // The pair and id are filled in before the checks that follow, so a request refused further
    // down still says what it was.
    read.pair = PairOf(envelope);
    read.datagramId = envelope.datagramId;
    if (!envelope.type || envelope.type->empty()) {
        read.refusal = ErrorText(envelope.datagramId, 400, "Datagram without type");
        return read;
    }
    const DatagramClassEntry* entry = lookup.Find(*envelope.type, SubTypeKey(envelope.subType));
    if (entry == nullptr) {
        read.refusal = ErrorText(envelope.datagramId, 400, "Unknown datagram type " + read.pair);
        return read;
    }
    read.datagram = entry->create();
    if (!read.datagram->ReadJson(object, &problem)) {
        // Dropping the half-read datagram is what makes Answer return the refusal; left in place,
        // it would be dispatched.
        read.datagram.reset();
        read.refusal = ErrorText(envelope.datagramId, 400, "Cannot read " + read.pair + ": " + problem);
    }
    return read;
}

// The token check happens here, once for all classes that ask for it, so Dispatch never sees an
// authenticated request without a verified user.
std::string BackendService::Answer(BackendRequest& request) {
    if (!request.datagram) return request.refusal;
    std::optional<std::string> tokenUser;
    if (request.datagram->IsAuthenticated()) {
        tokenUser = signer.Verify(request.datagram->authToken.value_or(""), Now());
        // A token that verifies is not enough: its user must also be in the account store, as the
        // handlers look that user up.
        if (!tokenUser || accounts.Find(*tokenUser) == nullptr) {
            return ErrorText(request.datagramId, 401, "Invalid or expired auth token");
        }
    }
    return Dispatch(*request.datagram, tokenUser);
}

std::string BackendService::Handle(std::string_view text) {
    BackendRequest request = Read(text);
    return Answer(request);
}

// Tries the request against each served class in turn. `tokenUser` is set only when the class's
// IsAuthenticated is true, so a branch that dereferences it relies on that; check this when adding
// one. An empty string returned means there is nothing to send back.
std::string BackendService::Dispatch(SocketDatagram& request, const std::optional<std::string>& tokenUser) {
    const std::int32_t id = request.datagramId;

    if (dynamic_cast<PingDatagram*>(&request) != nullptr) {
        PongDatagram pong;
        return ReplyText(request, pong);
    }
    if (auto* batch = dynamic_cast<TelemetryBacthDatagram*>(&request)) {
        if (auto refusal = reports.AddTelemetry(*batch)) return ErrorText(id, 400, *refusal);
        return {};
    }
    if (auto* logs = dynamic_cast<LogsSendEngineLogsDatagram*>(&request)) {
        if (auto refusal = reports.AddLogs(*logs, accounts, signer, Now())) return ErrorText(id, 400, *refusal);
        return {};
    }
    if (auto* registration = dynamic_cast<AuthRegisterDatagram*>(&request)) {
        const UserAccount* account = accounts.Register(registration->thirdPartyId, Now());
        if (account == nullptr) return ErrorText(id, 500, "Cannot store the new user");
        log.Info("Registered user " + account->handle);
        AuthRegisterResultDatagram reply;
        // The reply is how the client learns the id and password that it presents at its next
        // password login.
        reply.userId = account->userId;
        reply.password = account->password;
        reply.handle = account->handle;
        return ReplyText(request, reply);
    }
    if (auto* login = dynamic_cast<AuthLoginPasswordDatagram*>(&request)) {
        if (!accounts.PasswordMatches(login->userId.value_or(""), login->password.value_or(""))) {
            return ErrorText(id, 400, "Unknown user id or wrong password");
        }
        const std::string token = signer.Issue(*login->userId, Now() + options.tokenLifetimeSeconds);
        if (token.empty()) return ErrorText(id, 500, "Cannot sign a token");
        // Only what a games-account lookup reports; a login does not fail for it.
        if (!accounts.RecordLogin(*login->userId, Now())) log.Warn("Cannot store the login time of " + ShortHandle(*login->userId));
        AuthTokenUpdateDatagram reply;
        reply.authToken = token;
        // The token goes into two fields: the reply's own and the envelope's. The qualified name
        // is needed to reach the base class's field where the reply declares one of the same name.
        reply.SocketDatagram::authToken = token;
        return ReplyText(request, reply);
    }
    if (auto* config = dynamic_cast<ServerConfigGetConfigDatagram*>(&request)) {
        (void)config;
        std::string problem;
        auto served = ReadConfigFile(folder, problem);
        if (!served) {
            log.Error("Cannot serve the configuration: " + problem);
            return ErrorText(id, 500, "The configuration cannot be read");
        }
        ServerConfigGetConfigResultDatagram reply;
        reply.config = std::move(*served);
        return ReplyText(request, reply);
    }
    if (dynamic_cast<UserRegisterConnectionDatagram*>(&request) != nullptr) {
        USerRegisterConnectionResponse reply;
        reply.messageToken = engine::NewGuidWithoutDashes();
        return ReplyText(request, reply);
    }
    if (auto* properties = dynamic_cast<UserSetPropertiesDatagram*>(&request)) {
        std::map<std::string, std::string> values;
        for (const UserProperty& property : properties->properties) {
            // A property without a key is skipped, and one without a value is stored as empty
            // text. If a key comes twice in one request, the later value wins.
            if (property.key) values[*property.key] = property.value.value_or("");
        }
        if (!accounts.SetProperties(*tokenUser, values)) return ErrorText(id, 500, "Cannot store the properties");
        UserSetPropertiesResponse reply;
        reply.result = "ok";
        return ReplyText(request, reply);
    }
    if (dynamic_cast<GameDBGetLatestTransactionIdDatagram*>(&request) != nullptr) {
        // Seeded partitions go before the player's own image. The partition request further down
        // makes the same choice, so the version and the data a client gets come from one source;
        // change both together.
        if (const auto seed = SeededPartitions::Read(folder, *tokenUser)) {
            GameDBLastTransactionIdDatagram reply;
            reply.transactionId = jsonlong::From(seed->version);
            return ReplyText(request, reply);
        }
        UserImage* image = ImageOf(*tokenUser);
        if (image == nullptr) return ErrorText(id, 500, "The player's stored state cannot be read");
        GameDBLastTransactionIdDatagram reply;
        reply.transactionId = jsonlong::From(image->Version());
        return ReplyText(request, reply);
    }
    if (auto* upload = dynamic_cast<GameDBApplyTransactionDatagram*>(&request)) {
        UserImage* image = ImageOf(*tokenUser);
        if (image == nullptr) return ErrorText(id, 500, "The player's stored state cannot be read");
        if (!upload->transactions) return ErrorText(id, 400, "Cannot parse transactions: none given");
        // A batch can be applied in part and still be refused. The applied part is therefore saved
        // first and the refusal reported after that: with two transactions applied and a third
        // refused, the two are stored and the client gets a 400.
        const BatchOutcome outcome = image->ApplyBatch(*upload->transactions, registry);
        if (outcome.applied > 0 && !image->Save()) {
            log.Error("Cannot store the image of " + ShortHandle(*tokenUser));
            return ErrorText(id, 500, "Cannot store the player's state");
        }
        // From the first accepted upload on, the player's own image is what is served.
        if (outcome.applied > 0 && !SeededPartitions::Remove(folder, *tokenUser)) {
            log.Error("Cannot remove the seeded partitions of " + ShortHandle(*tokenUser));
        }
        if (outcome.refusal) {
            log.Warn("Refused an upload of " + ShortHandle(*tokenUser) + ": " + *outcome.refusal);
            return ErrorText(id, 400, *outcome.refusal);
        }
        GameDBLastTransactionIdDatagram reply;
        reply.transactionId = jsonlong::From(image->Version());
        return ReplyText(request, reply);
    }
    if (auto* partition = dynamic_cast<GameDBGetUserPartitionDatagram*>(&request)) {
        // The user id in the request is optional; if given, it must be the token's user. The data
        // served is chosen by the token in either case.
        if (partition->userId && !partition->userId->empty() && *partition->userId != *tokenUser) {
            return ErrorText(id, 400, "The token does not belong to that user");
        }
        if (const auto seed = SeededPartitions::Read(folder, *tokenUser)) {
            const auto given = seed->partitions.find(partition->partitionId.value_or(""));
            // While a seed exists it answers alone: a partition it does not hold is an error and
            // is not looked for in the player's image.
            if (given == seed->partitions.end()) {
                return ErrorText(id, 400, "Unknown partition " + partition->partitionId.value_or(""));
            }
            GameDBUserPartitionDatagram reply;
            reply.partition = given->second;
            reply.partitionId = partition->partitionId;
            return ReplyText(request, reply);
        }
        UserImage* image = ImageOf(*tokenUser);
        if (image == nullptr) return ErrorText(id, 500, "The player's stored state cannot be read");
        auto json = ServedPartitionJson(image->Database(), partition->partitionId.value_or(""));
        if (!json) return ErrorText(id, 400, "Unknown partition " + partition->partitionId.value_or(""));
        GameDBUserPartitionDatagram reply;
        reply.partition = std::move(*json);
        reply.partitionId = partition->partitionId;
        return ReplyText(request, reply);
    }
    if (auto* lookupRequest = dynamic_cast<TPAGoogleLookupDatagaram*>(&request)) {
        TPALookupResultDatagram reply;
        // An id token bound to no user is not an error: the reply then goes out without a user id
        // or password.
        if (const UserAccount* bound = accounts.FindByThirdPartyId(lookupRequest->idToken.value_or(""))) {
            reply.isKnownUser = true;
            reply.userId = bound->userId;
            reply.password = bound->password;
            // A last login of 0 means none was recorded, and the time the account was created
            // stands in. An account created at 5000 and never logged in reports 5000.
            reply.lastLogin = static_cast<std::int32_t>(bound->lastLogin != 0 ? bound->lastLogin : bound->created);
        }
        return ReplyText(request, reply);
    }
    if (auto* bind = dynamic_cast<TPAGoogleSetReferenceIdDatagram*>(&request)) {
        const std::string idToken = bind->idToken.value_or("");
        if (idToken.empty()) return ErrorText(id, 400, "No idToken given");
        if (!accounts.BindThirdPartyId(*tokenUser, idToken)) return ErrorText(id, 500, "Cannot store the binding");
        log.Info("Bound a games account to " + ShortHandle(*tokenUser));
        TPASetReferenceIdResultDatagram reply;
        reply.result = "ok";
        return ReplyText(request, reply);
    }
    // Neither migration method is given `tokenUser`: both check the user id and password carried
    // in the datagram themselves.
    if (auto* copy = dynamic_cast<MigrationCopyUserDatagram*>(&request)) {
        return CopyPreviousUser(request, copy->userId.value_or(""), copy->password.value_or(""));
    }
    if (auto* download = dynamic_cast<MigrationGetDBDatagram*>(&request)) {
        return MigrationDB(request, download->userId.value_or(""), download->password.value_or(""), download->partitions);
    }
    if (auto* list = dynamic_cast<UserMessagesListDatagram*>(&request)) {
        // The inbox is the token's user's; another user's is not listed.
        if (list->userId && !list->userId->empty() && *list->userId != *tokenUser) {
            return ErrorText(id, 400, "The token does not belong to that user");
        }
        // The cursor comes from an earlier page's `nextMessageId`; without one the listing starts
        // afresh. No page means that the cursor names no message known to the inbox.
        auto page = inbox.List(*tokenUser, list->nextMessageId);
        if (!page) return ErrorText(id, 400, "Unknown message cursor " + list->nextMessageId.value_or(""));
        UserMessagesListResultDatagram reply;
        reply.messages = std::move(page->messages);
        reply.nextMessageId = std::move(page->nextMessageId);
        return ReplyText(request, reply);
    }
    if (auto* hide = dynamic_cast<UserMessagesHideDatagram*>(&request)) {
        // Only Hidden leaves the switch and reaches the "ok" reply; the other outcomes return
        // their error directly.
        switch (inbox.Hide(*tokenUser, hide->messageId.value_or(""))) {
            case InboxStore::HideOutcome::UnknownMessage:
                return ErrorText(id, 400, "Unknown message " + hide->messageId.value_or(""));
            case InboxStore::HideOutcome::NotStored:
                return ErrorText(id, 500, "Cannot store the inbox");
            case InboxStore::HideOutcome::Hidden:
                break;
        }
        UserMessagesHideResultDatagram reply;
        reply.result = "ok";
        return ReplyText(request, reply);
    }
    if (auto* post = dynamic_cast<UserMessagesPostDatagram*>(&request)) {
        const std::string receiver = post->receiverId.value_or("");
        if (accounts.Find(receiver) == nullptr) return ErrorText(id, 400, "Unknown receiver " + receiver);
        // The sender is the token's user, never a name taken from the request.
        if (!inbox.Post(*tokenUser, receiver, post->messageType.value_or(""), post->messageData.value_or(""), Now())) {
            return ErrorText(id, 500, "Cannot store the inbox");
        }
        UserMessagesPostResultDatagram reply;
        reply.result = "ok";
        // Set once the message is stored in the receiver's inbox; it does not say that the
        // receiver has seen it.
        reply.receivedStatus = true;
        return ReplyText(request, reply);
    }
    // Reached by datagrams that the catalogue knows and Read could parse, but that no branch above
    // serves. A type missing from the catalogue is already refused in Read with another text.
    return ErrorText(id, 400, "Not served by this backend: " + PairOf(request));
}

// Brings a player over from the previous backend: checks the password there, copies the image
// files, then stores the account and drops the cached image.
std::string BackendService::CopyPreviousUser(SocketDatagram& request, const std::string& userId,
                                             const std::string& password) {
    const std::int32_t id = request.datagramId;
    // Tools wait for these lines to know a request has arrived.
    log.Info("Received migration/copyUser");
    AccountStore& previousAccounts = previous.Accounts();
    if (userId.empty() || !previousAccounts.PasswordMatches(userId, password)) {
        return ErrorText(id, 400, "Unknown user id or wrong password");
    }
    // `source` is only tested for null: it shows that the stored state loads before its files are
    // copied. The copying itself works on the files and not on this object.
    UserImage* source = previous.ImageOf(userId);
    if (source == nullptr) return ErrorText(id, 500, "The player's stored state cannot be read");
    // The image files are copied as they stand: the digests with them, so an upload sent again
    // to this side is recognised as well.
    const std::string from = PreviousBackend::ImagePrefix(userId);
    // An image is kept in two files, index 0 and 1, whose names differ between the two sides only
    // in the prefix. A file that cannot be read is skipped; a failed write ends the copy.
    for (int index = 0; index < 2; ++index) {
        const auto sourceFile = folder / TransactionDBBase::GetDBFilePath(from, "SERVER", index);
        const auto targetFile = folder / TransactionDBBase::GetDBFilePath(userId, "SERVER", index);
        const auto bytes = state_files::ReadAll(sourceFile);
        if (bytes && !state_files::WriteAtomically(targetFile, *bytes, true)) {
            return ErrorText(id, 500, "Cannot store the copied state");
        }
    }
    const auto versions = state_files::ReadAll(folder / (from + ".versions"));
    if (versions && !state_files::WriteAtomically(folder / (userId + ".versions"), *versions, true)) {
        return ErrorText(id, 500, "Cannot store the copied state");
    }
    // A copy, so the changes below leave the previous store's record alone. Find cannot give null
    // here, since the password check above has already accepted this user.
    UserAccount account = *previousAccounts.Find(userId);
    account.handle = ShortHandle(userId);
    // When the user already exists on this side, the properties set here are kept over the
    // previous backend's. The rest of the record, the password included, comes from the previous
    // side.
    if (const UserAccount* existing = accounts.Find(userId)) account.properties = existing->properties;
    // The account is stored after the files, so a copy that fails among the files does not create
    // a user here without its state.
    if (!accounts.Put(account)) return ErrorText(id, 500, "Cannot store the copied user");
    // An image cached before the copy still holds the old state, and a later upload would save it
    // over the copied files. Erasing it makes the next ImageOf load the new ones.
    images.erase(userId);
    log.Info("Copied the previous user " + account.handle);
    MigrationCopyUserResultDatagram reply;
    reply.result = "ok";
    return ReplyText(request, reply);
}

// Hands out the chosen partitions with the version they belong to. The password is checked against
// this side's accounts, so a user known only to the previous backend must be copied first. The
// data comes from the player's image; seeded partitions are not consulted.
std::string BackendService::MigrationDB(SocketDatagram& request, const std::string& userId, const std::string& password,
                                        const std::vector<std::string>& partitions) {
    const std::int32_t id = request.datagramId;
    log.Info("Received migration/getDB");
    if (userId.empty() || !accounts.PasswordMatches(userId, password)) {
        return ErrorText(id, 400, "Unknown user id or wrong password");
    }
    UserImage* image = ImageOf(userId);
    if (image == nullptr) return ErrorText(id, 500, "The player's stored state cannot be read");
    MigrationDBDataDatagram reply;
    reply.transactionId = jsonlong::From(image->Version());
    // The reply follows the order asked for, and a name given twice is served twice. One unknown
    // name refuses the whole request, so a client never gets a partial set.
    for (const std::string& partitionId : partitions) {
        auto json = ServedPartitionJson(image->Database(), partitionId);
        if (!json) return ErrorText(id, 400, "Unknown partition " + partitionId);
        reply.partitions.push_back({partitionId, std::move(*json)});
    }
    return ReplyText(request, reply);
}
