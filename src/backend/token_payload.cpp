#include "backend/token_payload.h"

#include "engine/system/base64.h"
#include "transactions/json_fields.h"

#include <algorithm>

engine::DateTime TokenPayload::ExpiresAt() const {
    return engine::DateTime::Utc(engine::UnixEpochTicks + static_cast<std::int64_t>(exp) * engine::TicksPerSecond);
}

std::optional<TokenPayload> TokenPayload::Decode(std::string_view token) {
    const std::size_t first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;

    const std::optional<engine::Bytes> bytes = engine::Base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!bytes || std::any_of(bytes->begin(), bytes->end(), [](std::uint8_t b) { return b >= 0x80; })) return std::nullopt;

    TokenPayload payload;
    if (!FromJsonText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), payload)) {
        return std::nullopt;
    }
    return payload;
}
