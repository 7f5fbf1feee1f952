#include "engine/system/digests.h"

#include <climits>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace engine {

namespace {

// EVP_Digest with EVP_md5() looks the algorithm up among OpenSSL's providers on every call, which
// costs more than hashing a small journal entry. The algorithm is fetched once and one context is
// kept per thread, so each digest is a plain init, update and final.
class Md5Context {
public:
    Md5Context() : md(EVP_MD_fetch(nullptr, "MD5", nullptr)), context(EVP_MD_CTX_new()) {}
    ~Md5Context() {
        EVP_MD_CTX_free(context);
        EVP_MD_free(md);
    }
    Md5Context(const Md5Context&) = delete;
    Md5Context& operator=(const Md5Context&) = delete;

    std::optional<Md5Digest> Digest(ByteView bytes) {
        if (md == nullptr || context == nullptr) return std::nullopt;
        Md5Digest digest{};
        unsigned int length = 0;
        if (EVP_DigestInit_ex2(context, md, nullptr) != 1) return std::nullopt;
        if (EVP_DigestUpdate(context, bytes.data(), bytes.size()) != 1) return std::nullopt;
        if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) return std::nullopt;
        if (length != digest.size()) return std::nullopt;
        return digest;
    }

private:
    EVP_MD* md;
    EVP_MD_CTX* context;
};

}  // namespace

std::optional<Md5Digest> Md5(ByteView bytes) {
    thread_local Md5Context context;
    return context.Digest(bytes);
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
