/*
 * Issues and checks HS256 tokens of the form header.payload.signature, each part in unpadded
 * base64url. Issue and Verify share Sign, which computes the signature over the text before the
 * last dot, so both sides sign exactly the same bytes. No token is stored: validity follows from
 * the key and the expiry time alone.
 */
#include "token_signer.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include "engine/system/base64.h"
#include "engine/system/digests.h"

namespace {

// Written into new tokens but not read back: Verify uses HMAC-SHA256 whatever the token's header
// says.
constexpr std::string_view HeaderJson = R"({"alg":"HS256","typ":"JWT"})";

engine::ByteView BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The bytes FB FF encode to "+/8=" and come out as "-_8".
std::string Base64UrlEncode(std::string_view bytes) {
    std::string text = engine::Base64Encode(BytesOf(bytes));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return text;
}

std::optional<std::string> TokenSigner::Sign(std::string_view signedPart) const {
    const auto mac = engine::HmacSha256(engine::ByteView(key.data(), key.size()), BytesOf(signedPart));
    if (!mac) return std::nullopt;
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(mac->data()), mac->size()));
}

// Returns an empty string when signing fails, so callers have to check for it.
std::string TokenSigner::Issue(const std::string& userId, std::int64_t expiresAt) const {
    const nlohmann::ordered_json payload = {{"userId", userId}, {"clanId", ""}, {"exp", expiresAt}};
    const std::string signedPart = Base64UrlEncode(HeaderJson) + "." + Base64UrlEncode(payload.dump());
    const auto signature = Sign(signedPart);
    return signature ? signedPart + "." + *signature : std::string();
}

std::optional<std::string> TokenSigner::Verify(std::string_view token, std::int64_t now) const {
    const std::size_t lastDot = token.rfind('.');
    if (lastDot == std::string_view::npos) return std::nullopt;
    const std::string_view signedPart = token.substr(0, lastDot);
    const std::size_t firstDot = signedPart.find('.');
    if (firstDot == std::string_view::npos) return std::nullopt;

    const auto expected = Sign(signedPart);
    const std::string_view given = token.substr(lastDot + 1);
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    // Its running time does not depend on where they differ.
    if (!expected || expected->size() != given.size() ||
        CRYPTO_memcmp(expected->data(), given.data(), given.size()) != 0) {
        return std::nullopt;
    }
    // The payload is decoded only once the signature has matched.
    const auto payloadBytes = engine::Base64UrlDecode(signedPart.substr(firstDot + 1));
    if (!payloadBytes) return std::nullopt;
    const auto payload = nlohmann::json::parse(payloadBytes->begin(), payloadBytes->end(), nullptr, false);
    if (!payload.is_object() || !payload.contains("userId") || !payload["userId"].is_string() ||
        !payload.contains("exp") || !payload["exp"].is_number_integer()) {
        return std::nullopt;
    }
    // The expiry second itself is already too late: with exp 100 a token passes at 99 and is
    // refused at 100.
    if (payload["exp"].get<std::int64_t>() <= now) return std::nullopt;
    return payload["userId"].get<std::string>();
}
