/*
 * Packs a payload into a self-checking byte block and unpacks it again only if its digest still
 * matches. Save and Load move one such block through the engine's file system. The twin functions
 * sit on top: SaveTwin picks a write order by testing which files still decode, and LoadSecure
 * tries the files in turn.
 */
#include "foundation/hashed_file_util.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/files/file_system.h"

namespace {

constexpr std::size_t LengthSize = 4;
constexpr std::size_t DigestSize = 16;

std::array<std::uint8_t, DigestSize> Md5(engine::ByteView bytes) {
    std::array<std::uint8_t, DigestSize> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

// A file that cannot be read counts as not intact, just like one that fails decoding.
bool Intact(const std::string& fileName) {
    const auto bytes = engine::Files().ReadAll(fileName);
    return bytes && HashedFileUtil::Decode(*bytes).has_value();
}

}  // namespace

engine::Bytes HashedFileUtil::Encode(engine::ByteView payload) {
    engine::Bytes file;
    file.reserve(LengthSize + payload.size() + DigestSize);
    const auto length = static_cast<std::uint32_t>(payload.size());
    // Lowest byte first, whatever the host's byte order: a length of 300 is stored as 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>(length >> shift));
    file.insert(file.end(), payload.begin(), payload.end());
    const auto digest = Md5(payload);
    file.insert(file.end(), digest.begin(), digest.end());
    return file;
}

std::optional<engine::Bytes> HashedFileUtil::Decode(engine::ByteView file) {
    if (file.size() < LengthSize) return std::nullopt;
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < LengthSize; ++i) raw |= static_cast<std::uint32_t>(file[i]) << (8 * i);
    const auto length = static_cast<std::int32_t>(raw);
    // The length field is signed, so a stored value with the top bit set is refused before it can
    // become a huge size.
    if (length < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(length);
    // Subtracting from the file size, already known to be at least 4, cannot wrap, while adding up
    // the sizes could. A 3-byte payload needs 23 bytes: 23 - 4 leaves 19, and 19 - 3 leaves
    // exactly the 16 of the digest.
    if (file.size() - LengthSize < size || file.size() - LengthSize - size < DigestSize) return std::nullopt;
    const auto payload = file.subspan(LengthSize, size);
    const auto digest = Md5(payload);
    if (!std::equal(digest.begin(), digest.end(), file.begin() + LengthSize + size)) return std::nullopt;
    return engine::Bytes(payload.begin(), payload.end());
}

bool HashedFileUtil::Save(const std::string& fileName, engine::ByteView payload) {
    const auto bytes = Encode(payload);
    return engine::Files().WriteOver(fileName, bytes);
}

std::optional<engine::Bytes> HashedFileUtil::Load(const std::string& fileName) {
    const auto bytes = engine::Files().ReadAll(fileName);
    if (!bytes) return std::nullopt;
    return Decode(*bytes);
}

bool HashedFileUtil::SaveTwin(const std::string& first, const std::string& second, engine::ByteView payload) {
    // Overwriting the only intact twin first would leave no intact file if that write broke off.
    const bool secondFirst = Intact(first) && !Intact(second);
    const std::string& a = secondFirst ? second : first;
    const std::string& b = secondFirst ? first : second;
    // When both files or neither are intact, the order is first, then second; the second write
    // starts only after the first succeeded.
    return Save(a, payload) && Save(b, payload);
}

bool HashedFileUtil::SaveSecure(std::string_view name, engine::ByteView payload) {
    return SaveTwin(std::string(name) + "_A.dat", std::string(name) + "_B.dat", payload);
}

std::optional<engine::Bytes> HashedFileUtil::LoadSecure(std::string_view name) {
    // The second file is read only when the first yields no payload; an intact but empty payload
    // still counts as found.
    if (auto payload = Load(std::string(name) + "_A.dat")) return payload;
    return Load(std::string(name) + "_B.dat");
}
