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

// Decodes text that may use the URL-safe alphabet ("-" and "_" for "+" and "/") as well as the
// standard one, with or without its "=" padding, as signed tokens carry it. Nullopt for any other
// character, for padding anywhere but at the end, or for a length that no encoding produces
// (4n + 1 characters without padding).
std::optional<Bytes> Base64UrlDecode(std::string_view text);

}  // namespace engine
