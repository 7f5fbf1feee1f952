/*
 * Turns stored Base64 text into bytes and back; DecodeScriptBlob reads the type tag and payload
 * from such bytes.
 */
#include "script/script_blob.h"

#include "engine/system/base64.h"

std::optional<std::vector<std::uint8_t>> DecodeScriptBlobText(const NullableString& data, std::string_view kind) {
    // Tested before decoding, so a null is not dereferenced and empty text gets its own error
    // line.
    if (!data || data->empty()) {
        StatemachineLog().Error("Undecodable " + std::string(kind) + " blob: the stored text is empty");
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = engine::Base64Decode(*data);
    if (!bytes) {
        StatemachineLog().Error("Undecodable " + std::string(kind) + " blob: the stored text is not Base64");
        return std::nullopt;
    }
    return bytes;
}

std::string EncodeScriptBlobText(std::span<const std::uint8_t> bytes) {
    return engine::Base64Encode(bytes);
}
