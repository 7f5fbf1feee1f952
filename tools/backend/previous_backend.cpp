/*
 * Answers form-encoded requests on two paths, one for accounts and one for a player's stored
 * state. A login on the first path enters a session id in `sessions`; the second path resolves
 * that id to a user and works on the user's image, loaded on first use and then kept.
 * DecodeFormBody produces the fields that Handle passes on, and replies are a status with JSON or
 * a plain error text.
 */
#include "previous_backend.h"

#include <nlohmann/json.hpp>

#include "engine/system/guid.h"
#include "transactions/jsonlong.h"

namespace {

using Json = nlohmann::ordered_json;

// An absent field reads the same as an empty one, so the handlers need no separate check for
// missing fields.
std::string Value(const FormValues& form, std::string_view key) {
    const auto found = form.find(key);
    return found == form.end() ? std::string() : found->second;
}

// Splits 64 bits into two signed 32-bit halves: 4294967298 becomes h 1 and l 2. A low half with
// its top bit set comes out negative, so 4294967295 gives h 0 and l -1.
Json JsonLong(std::uint64_t value) {
    return {{"h", static_cast<std::int32_t>(value >> 32)}, {"l", static_cast<std::int32_t>(value)}, {"u", 1}};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%41" decodes to "A", while "%4" fails the
            // whole component.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// "a=1&b=x+y%21" gives a = "1" and b = "x y!". A later duplicate replaces the earlier value, an
// empty body gives an empty map, and one bad escape rejects the body.
std::optional<FormValues> DecodeFormBody(std::string_view body) {
    FormValues values;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        // The first "=" separates name and value, so further ones, such as Base64 padding, stay in
        // the value. Without any, the whole pair is the name and the value is empty.
        const std::size_t equals = pair.find('=');
        auto name = DecodeComponent(pair.substr(0, equals));
        auto value = DecodeComponent(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        values[*name] = std::move(*value);
        start = end + 1;
    }
    return values;
}

std::optional<std::string> ServedPartitionJson(const TransactionDB& db, std::string_view partitionId) {
    std::optional<std::string> text;
    if (partitionId == db.Statistics().PartitionId()) text = db.Statistics().ToJson();
    if (partitionId == db.Towers().PartitionId()) text = db.Towers().ToJson();
    if (partitionId == db.Inventory().PartitionId()) text = db.Inventory().ToJson();
    if (!text) return std::nullopt;
    Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return text;
    // The version is added to the parsed copy, so the reply states which transaction the partition
    // reflects while the database stays unchanged.
    json["v"] = JsonLong(db.LatestTransaction());
    return json.dump();
}

PreviousBackend::PreviousBackend(std::filesystem::path folder, TransactionRegistry& registry,
                                 std::function<std::int64_t()> now)
    : folder(folder), registry(registry), now(std::move(now)), accounts(folder, "previous_users.json") {}

bool PreviousBackend::Load(std::string& error) { return accounts.Load(error); }

// The image stays owned by `images`. One that fails to load is not kept, so the next request for
// that user tries the files again.
UserImage* PreviousBackend::ImageOf(const std::string& userId) {
    if (const auto found = images.find(userId); found != images.end()) return found->second.get();
    auto image = std::make_unique<UserImage>(folder, ImagePrefix(userId));
    if (!image->Load()) return nullptr;
    return images.emplace(userId, std::move(image)).first->second.get();
}

FormAnswer PreviousBackend::Handle(std::string_view path, const FormValues& form) {
    // Tools wait for this line to know a request has arrived.
    log.Info("Received " + Value(form, "action"));
    if (path == AuthPath) return Auth(form);
    if (path == GameDBPath) return GameDB(form);
    return {404, "Unknown endpoint"};
}

FormAnswer PreviousBackend::Auth(const FormValues& form) {
    const std::string action = Value(form, "action");
    // Comes before the password check because a new user has no credentials yet; the reply hands
    // them out.
    if (action == "register") {
        const UserAccount* account = accounts.Register(std::nullopt, now());
        if (account == nullptr) return {500, "Cannot store the new user"};
        return {200, Json{{"userId", account->userId}, {"password", account->password}}.dump()};
    }
    const std::string userId = Value(form, "userId");
    const bool matches = accounts.PasswordMatches(userId, Value(form, "password"));
    // A wrong password is a regular 200 answer with result false here, whereas login_password
    // turns it into a 400.
    if (action == "validate_credentials") return {200, Json{{"result", matches}}.dump()};
    if (action == "login_password") {
        if (!matches) return {400, "Unknown user id or wrong password"};
        std::string session = engine::NewGuidWithoutDashes();
        sessions[session] = userId;
        return {200, Json{{"userId", userId}, {"sessionId", session}}.dump()};
    }
    return {400, "Unknown action " + action};
}

FormAnswer PreviousBackend::GameDB(const FormValues& form) {
    const std::string action = Value(form, "action");
    // The session is resolved before the action is looked at, so an unknown session gets 401 even
    // with an unknown action. The user comes from the session, not from a form field.
    const auto session = sessions.find(Value(form, "sessionId"));
    if (session == sessions.end()) return {401, "Unknown session"};
    const std::string userId = session->second;
    UserImage* image = ImageOf(userId);
    if (image == nullptr) return {500, "The player's stored state cannot be read"};
    if (action == "getLastTransactionId") return {200, Json{{"latestTransaction", JsonLong(image->Version())}}.dump()};
    if (action == "applyTransactions") {
        if (Value(form, "b64coding") != "1") return {400, "Only Base64 uploads are read"};
        const BatchOutcome outcome = image->ApplyBatch(Value(form, "transactions"), registry);
        // Saved before the refusal is reported, because a batch can be refused after some of its
        // transactions were applied. A failed save takes precedence and answers 500.
        if (outcome.applied > 0 && !image->Save()) return {500, "Cannot store the player's state"};
        if (outcome.refusal) return {400, *outcome.refusal};
        return {200, Json{{"latestTransaction", JsonLong(image->Version())}}.dump()};
    }
    if (action == "getDB") {
        auto json = ServedPartitionJson(image->Database(), Value(form, "partitionId"));
        if (!json) return {400, "Unknown partition " + Value(form, "partitionId")};
        return {200, std::move(*json)};
    }
    return {400, "Unknown action " + action};
}
