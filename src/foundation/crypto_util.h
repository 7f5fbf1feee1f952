#pragma once
// Signed form bodies for HTTP requests that authenticate with an API key.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/date_time.h"

class CryptoUtil {
public:
    // The form body "k1=v1&k2=v2&...&auth=<signature>" over the body's entries plus
    // "timestamp" (whole Unix seconds of `time`, the current UTC time when none is given), in
    // ascending key order, values URL-escaped with "%20" for a blank. The signature is
    // HMAC-SHA256, keyed with HMAC-SHA256(API key, timestamp), over the same entries with the
    // escaped values lower-cased, in URL-escaped standard Base64. None only when the digest
    // itself fails.
    static std::optional<std::vector<std::uint8_t>> GetSignedBody(const std::string& apiKey,
                                                                  const std::map<std::string, std::string>& body,
                                                                  std::optional<engine::DateTime> time = std::nullopt);
};
