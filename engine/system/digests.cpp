#include "engine/system/digests.h"

#include <climits>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

std::optional<Md5Digest> Md5(ByteView bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return std::nullopt;
    if (length != digest.size()) return std::nullopt;
    return digest;
}

std::optional<Sha256Digest> HmacSha256(ByteView key, ByteView message) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    Sha256Digest digest{};
    unsigned int length = 0;
    // HMAC() wants a non-null key pointer even for an empty key.
    static const std::uint8_t noKey = 0;
    const std::uint8_t* keyBytes = key.empty() ? &noKey : key.data();
    if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), message.data(), message.size(), digest.data(),
              &length)) {
        return std::nullopt;
    }
    if (length != digest.size()) return std::nullopt;
    return digest;
}

}  // namespace engine
