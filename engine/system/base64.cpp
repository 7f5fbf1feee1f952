/*
 * Encodes and decodes Base64 with OpenSSL's block functions, feeding them in chunks because they
 * take int lengths. Base64Decode checks length, alphabet and padding itself before OpenSSL sees
 * the text. Base64UrlDecode only rewrites its input into the standard padded form and leaves the
 * rest to Base64Decode.
 */
#include "engine/system/base64.h"

#include <climits>
#include <openssl/evp.h>

namespace engine {

namespace {

bool IsAlphabetCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(ByteView bytes) {
    std::string text;
    // EVP_EncodeBlock takes an int length; encode large inputs in whole three-byte groups.
    constexpr std::size_t chunk = 3 * (1 << 20);
    // The chunk size is a multiple of three, so only the last chunk can end in padding and the
    // pieces join into one valid text.
    for (std::size_t start = 0; start < bytes.size(); start += chunk) {
        const std::size_t length = std::min(chunk, bytes.size() - start);
        const std::size_t offset = text.size();
        // Four characters per started group, plus one for the NUL that EVP_EncodeBlock writes: 5
        // bytes need 8 + 1. The resize after the call drops the NUL again.
        text.resize(offset + 4 * ((length + 2) / 3) + 1);
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + offset),
                                            bytes.data() + start, static_cast<int>(length));
        text.resize(offset + static_cast<std::size_t>(written));
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Must come before the padding scan, which reads the last character.
    if (text.empty()) return Bytes{};
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    // EVP_DecodeBlock tolerates surrounding whitespace, so the alphabet is checked here. A third
    // "=" falls in this range too: "A===" is refused at index 1.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabetCharacter(text[i])) return std::nullopt;
    }

    Bytes bytes;
    // A multiple of four, so no group is split between chunks.
    constexpr std::size_t chunk = 4 * (1 << 20);
    for (std::size_t start = 0; start < text.size(); start += chunk) {
        const std::size_t length = std::min(chunk, text.size() - start);
        const std::size_t offset = bytes.size();
        // Room for three bytes per group, padding included: "TWE=" first decodes to 3 bytes and is
        // cut to 2 at the end.
        bytes.resize(offset + 3 * (length / 4));
        const int decoded = EVP_DecodeBlock(bytes.data() + offset,
                                            reinterpret_cast<const unsigned char*>(text.data() + start),
                                            static_cast<int>(length));
        if (decoded < 0) return std::nullopt;
    }
    // EVP_DecodeBlock counts each padding character as a zero byte.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::optional<Bytes> Base64UrlDecode(std::string_view text) {
    std::string standard;
    standard.reserve(text.size() + 3);
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        // Any other character after a "=" means the padding was not at the end.
        if (padding > 0) return std::nullopt;
        standard += c == '-' ? '+' : c == '_' ? '/' : c;
    }
    // One leftover character carries six bits, too few for a byte.
    if (standard.size() % 4 == 1 || padding > 2) return std::nullopt;
    // Padding, when present, must be exactly what completes the last group.
    const std::size_t missing = (4 - standard.size() % 4) % 4;
    if (padding != 0 && padding != missing) return std::nullopt;
    // Two leftover characters need "==", three need "=". So "TQ" and "TQ==" both decode, while
    // "TQ=" was refused above.
    standard.append(missing, '=');
    return Base64Decode(standard);
}

}  // namespace engine
