/*
 * Builds two parallel texts from one sorted map: the body that is sent and a signing text that
 * differs only in the case of its escaped values. The signing text then goes through the second of
 * two chained HMACs, and the result is appended to the body. Either HMAC failing ends the call
 * with no body at all.
 */
#include "foundation/crypto_util.h"

#include <cctype>
#include <string_view>

#include "engine/system/base64.h"
#include "engine/system/bytes.h"
#include "engine/system/clock.h"
#include "engine/system/digests.h"
#include "engine/system/url_escape.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CryptoUtil::GetSignedBody(const std::string& apiKey,
                                                                   const std::map<std::string, std::string>& body,
                                                                   std::optional<engine::DateTime> time) {
    const engine::DateTime at = time ? time->ToUniversalTime() : engine::UtcNow();
    // Integer division drops the fraction: 1.9 seconds after the epoch gives "1".
    const std::string timestamp = std::to_string((at.ticks - engine::UnixEpochTicks) / engine::TicksPerSecond);

    // The map keeps its keys in ascending byte order; "timestamp" always carries the time, also
    // when the body brings a value of its own under that key.
    std::map<std::string, std::string> entries = body;
    // emplace leaves an existing key alone, so the body's own entry has to go first.
    entries.erase("timestamp");
    entries.emplace("timestamp", std::string());

    std::string signingText;
    std::string bodyText;
    for (const auto& [key, value] : entries) {
        // Both texts grow together, so testing one decides the separator for both.
        if (!bodyText.empty()) {
            signingText += '&';
            bodyText += '&';
        }
        if (key == "timestamp") {
            signingText += "timestamp=" + timestamp;
            bodyText += "timestamp=" + timestamp;
            continue;
        }
        const std::string escaped = engine::UrlEscape(value, engine::BlankEscape::Percent20);
        // Only the value is lowered, escapes included: "A/b" is sent as "A%2Fb" and signed as
        // "a%2fb". Keys enter both texts unescaped and in their own case.
        signingText += key + "=" + Lower(escaped);
        bodyText += key + "=" + escaped;
    }

    const std::optional<engine::Sha256Digest> timeKey = engine::HmacSha256(engine::AsBytes(apiKey), engine::AsBytes(timestamp));
    if (!timeKey) return std::nullopt;
    const std::optional<engine::Sha256Digest> signature = engine::HmacSha256(*timeKey, engine::AsBytes(signingText));
    if (!signature) return std::nullopt;

    // Added after signing, so it is not covered by the signature and stands last whatever the key
    // order. Base64 can contain '+', '/' and '=', which would be misread in a form body unless
    // escaped.
    bodyText += "&auth=" + engine::UrlEscape(engine::Base64Encode(*signature), engine::BlankEscape::Percent20);
    return std::vector<std::uint8_t>(bodyText.begin(), bodyText.end());
}
