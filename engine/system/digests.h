#pragma once
// Message digests through OpenSSL: MD5 for the integrity of stored files and journal entries,
// HMAC-SHA256 for signed request bodies. Each answers nullopt only when OpenSSL itself fails.

#include "engine/system/bytes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

using Md5Digest = std::array<std::uint8_t, 16>;
using Sha256Digest = std::array<std::uint8_t, 32>;

std::optional<Md5Digest> Md5(ByteView bytes);

std::optional<Sha256Digest> HmacSha256(ByteView key, ByteView message);

}  // namespace engine
