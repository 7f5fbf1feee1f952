#pragma once
// What the client reads from an auth token, which is otherwise opaque: the token is three parts
// separated by "."; the middle one is Base64 (standard or URL-safe alphabet, padded or not) of an
// ASCII JSON object {"userId", "clanId", "exp"}.

#include "engine/system/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TokenPayload {
    std::optional<std::string> userId;
    std::optional<std::string> clanId;
    std::int32_t exp = 0;  // seconds since 1970-01-01 UTC

    engine::DateTime ExpiresAt() const;

    // Nullopt when the token has not three parts, its middle part is no Base64, or that does not
    // decode to ASCII JSON with the three keys of the right types.
    static std::optional<TokenPayload> Decode(std::string_view token);

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("clanId", clanId);
        fields("exp", exp);
    }
};
