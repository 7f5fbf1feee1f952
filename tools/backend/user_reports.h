#pragma once
// What the players' games report beside their journals: telemetry batches and streamed engine
// log entries, kept per user in the state folder and shown by `show`.
//
// Telemetry comes under the player's tracking id (the "zvid" the game keeps in its statistics,
// which reaches the server's image with the player's first upload), so batches sent before that
// are kept all the same; log entries come under the user id their stream was started for.
//
// Files: "<zvid>.telemetry.json" (a JSON array of {"time", "messages": [...]}, one per batch in
// arrival order) and "<userId>.logs.json" (a JSON array of log entries {"ts", "ty", "log",
// "st"}). Each is replaced whole on every change.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class AccountStore;
class LogsSendEngineLogsDatagram;
class TelemetryBacthDatagram;
class TokenSigner;

class UserReports {
public:
    using Json = nlohmann::ordered_json;

    // Log streams started by the server last this long; the client stops after 15 minutes.
    static constexpr std::int64_t streamTokenSeconds = 16 * 60;

    explicit UserReports(std::filesystem::path folder) : folder(std::move(folder)) {}

    // Keeps a batch under its "zvid". The refusal's text when the zvid is empty or no plain id
    // (letters, digits, "_" and "-", at most 64), the payload is no JSON array or the file cannot
    // be written; none when kept.
    std::optional<std::string> AddTelemetry(const TelemetryBacthDatagram& batch);
    // Keeps the entries under the player whose stream the message token names (a token of
    // StreamToken that has not expired).
    std::optional<std::string> AddLogs(const LogsSendEngineLogsDatagram& logs, const AccountStore& accounts,
                                       const TokenSigner& signer, std::int64_t now);

    // The recipient token of a log stream of `userId`: signed like an auth token but for a name
    // no user has, so it never authenticates a request.
    static std::string StreamToken(const TokenSigner& signer, const std::string& userId, std::int64_t now);

    // What the files hold for `userId` and its tracking id `zvid` (none before the image has
    // one): {"telemetry": [...], "logs": [...]}; empty arrays for files that do not exist.
    // Nullopt when a file exists but cannot be read.
    static std::optional<Json> Read(const std::filesystem::path& folder, const std::string& userId,
                                    const std::optional<std::string>& zvid);

private:
    std::optional<std::string> Append(const std::string& owner, const std::string& kind, Json entries);

    std::filesystem::path folder;
    // The files' content, read on first use.
    std::map<std::string, Json> loaded;
};
