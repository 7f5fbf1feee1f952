#pragma once
// Base64 in the standard alphabet with "=" padding, as stored records and the backend use it.

#include "engine/system/bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(ByteView bytes);

// The decoded bytes, or nullopt unless `text` is well-formed: a multiple of four characters of
// the standard alphabet, with at most two "=" and only at the end. No whitespace is allowed.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine
