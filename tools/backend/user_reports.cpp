/*
 * Stores telemetry batches and engine log entries as JSON arrays, one file per owner and kind.
 * Both entry points validate their input, shape it into an array and pass it to Append, which
 * extends a cached copy of the file's content and rewrites the file whole. Log entries need a
 * token whose signed name is a fixed prefix plus the user id, the form StreamToken issues. Read
 * takes its data from the files and not from the cache.
 */
#include "user_reports.h"

#include "account_store.h"
#include "backend/logs_datagrams.h"
#include "backend/telemetry_datagrams.h"
#include "state_files.h"
#include "token_signer.h"

namespace {

// StreamToken puts this before the user id and AddLogs strips it again: "logstream:abc" yields
// "abc".
constexpr std::string_view streamPrefix = "logstream:";

std::filesystem::path FileOf(const std::filesystem::path& folder, const std::string& owner, const std::string& kind) {
    return folder / (owner + "." + kind + ".json");
}

// The id names a file in the state folder, so it may hold nothing that leads out of it.
bool IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        // The dot is refused too, so in a file name built from a plain id the first dot ends the
        // id.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::optional<UserReports::Json> ReadArray(const std::filesystem::path& file) {
    const auto text = state_files::ReadAll(file);
    if (!text) {
        // A missing file is an empty array, but one that exists and cannot be read is a failure.
        // Treating both as empty would let the next append replace the stored content.
        if (std::filesystem::exists(file)) return std::nullopt;
        return UserReports::Json::array();
    }
    UserReports::Json parsed = UserReports::Json::parse(*text, nullptr, false);
    if (!parsed.is_array()) return std::nullopt;
    return parsed;
}

}  // namespace

std::optional<std::string> UserReports::AddTelemetry(const TelemetryBacthDatagram& batch) {
    const std::string zvid = batch.zvid.value_or("");
    if (!IsPlainId(zvid)) return "Cannot take telemetry without a plain zvid";
    Json messages = Json::parse(batch.payload.value_or(""), nullptr, false);
    if (!messages.is_array()) return "Cannot parse payload: not a JSON array";
    Json entry = {{"time", batch.time}, {"messages", std::move(messages)}};
    // Append adds the elements of the array it gets, so the entry is wrapped in one: a batch of
    // three messages adds a single element.
    return Append(zvid, "telemetry", Json::array({std::move(entry)}));
}

std::optional<std::string> UserReports::AddLogs(const LogsSendEngineLogsDatagram& logs, const AccountStore& accounts,
                                                const TokenSigner& signer, std::int64_t now) {
    const auto named = signer.Verify(logs.messageToken.value_or(""), now);
    // A correctly signed token without the prefix, such as a plain auth token, is refused like a
    // bad one.
    if (!named || !named->starts_with(streamPrefix)) return "Unknown or expired message token";
    const std::string userId = named->substr(streamPrefix.size());
    if (accounts.Find(userId) == nullptr || !IsPlainId(userId)) return "Unknown or expired message token";
    Json entries = Json::array();
    for (const EngineLogEntry& entry : logs.logs) {
        entries.push_back({{"ts", entry.ts}, {"ty", entry.ty}, {"log", entry.log.value_or("")}, {"st", entry.st.value_or("")}});
    }
    // No entries counts as success, and no file is created or rewritten.
    if (entries.empty()) return std::nullopt;
    return Append(userId, "logs", std::move(entries));
}

std::string UserReports::StreamToken(const TokenSigner& signer, const std::string& userId, std::int64_t now) {
    // Issued at 1000, the token expires at 1000 + 960 = 1960.
    return signer.Issue(std::string(streamPrefix) + userId, now + streamTokenSeconds);
}

std::optional<std::string> UserReports::Append(const std::string& owner, const std::string& kind, Json entries) {
    const std::filesystem::path file = FileOf(folder, owner, kind);
    const std::string key = file.filename().string();
    // The file is read only on the first append to it; later ones build on the cached content, so
    // edits made to the file in between would be overwritten.
    auto cached = loaded.find(key);
    if (cached == loaded.end()) {
        auto stored = ReadArray(file);
        if (!stored) return "The player's " + kind + " cannot be read";
        cached = loaded.emplace(key, std::move(*stored)).first;
    }
    // The entries go into a copy, which replaces the cached value only once the write has
    // succeeded. After a failed write of two entries onto five, the cache still holds five.
    Json updated = cached->second;
    for (Json& entry : entries) updated.push_back(std::move(entry));
    // The replace handler substitutes invalid UTF-8 in the reported strings, where the default one
    // would throw.
    if (!state_files::WriteAtomically(file, updated.dump(-1, ' ', false, Json::error_handler_t::replace),
                                      /*privateFile=*/true)) {
        return "Cannot store the player's " + kind;
    }
    cached->second = std::move(updated);
    return std::nullopt;
}

std::optional<UserReports::Json> UserReports::Read(const std::filesystem::path& folder, const std::string& userId,
                                                   const std::optional<std::string>& zvid) {
    std::optional<Json> telemetry = Json::array();
    // A missing or non-plain tracking id leaves the empty array in place, so the logs are still
    // shown; only a failed read makes the result empty.
    if (zvid && IsPlainId(*zvid)) telemetry = ReadArray(FileOf(folder, *zvid, "telemetry"));
    auto logs = ReadArray(FileOf(folder, userId, "logs"));
    if (!telemetry || !logs) return std::nullopt;
    return Json{{"telemetry", std::move(*telemetry)}, {"logs", std::move(*logs)}};
}
