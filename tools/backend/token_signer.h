#pragma once
// The server's auth tokens: "a.B.c" with a = the URL-safe Base64 of the fixed header
// {"alg":"HS256","typ":"JWT"}, B = the URL-safe Base64 (unpadded) of {"userId", "clanId", "exp"}
// and c = the URL-safe Base64 of HMAC-SHA256 over "a.B" with the server's key. Clients read B
// and nothing else; only the server checks c.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TokenSigner {
public:
    explicit TokenSigner(std::vector<std::uint8_t> key) : key(std::move(key)) {}

    // A token for `userId` that expires at `expiresAt` (seconds since 1970-01-01 UTC). Empty
    // only when OpenSSL fails.
    std::string Issue(const std::string& userId, std::int64_t expiresAt) const;

    // The user id of a token this key signed that has not expired at `now`; nullopt for a token
    // of another form, a bad signature or an expired one.
    std::optional<std::string> Verify(std::string_view token, std::int64_t now) const;

private:
    std::optional<std::string> Sign(std::string_view signedPart) const;

    std::vector<std::uint8_t> key;
};

// URL-safe Base64 without padding.
std::string Base64UrlEncode(std::string_view bytes);
