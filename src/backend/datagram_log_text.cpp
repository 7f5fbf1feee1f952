#include "backend/datagram_log_text.h"

#include "engine/system/utf8.h"
#include "transactions/json_fields.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr std::string_view mask = "***";
constexpr std::array<std::string_view, 3> secretKeys = {"password", "authToken", "idToken"};
// A chunk is a piece of another datagram's text; a piece boundary can split a key from its value,
// so no piece is shown (the joined text is, masked).
constexpr std::array<std::string_view, 3> payloadKeys = {"transactions", "data", "chunk"};

bool IsOneOf(std::string_view key, std::span<const std::string_view> keys) {
    for (std::string_view candidate : keys) {
        if (key == candidate) return true;
    }
    return false;
}

std::string LengthNote(std::size_t bytes) {
    std::string note(1, '<');
    note += std::to_string(bytes);
    note += " bytes>";
    return note;
}

void MaskTree(OrderedJson& node) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if (IsOneOf(key, secretKeys)) {
                if (!value.is_null()) value = mask;
            } else if (IsOneOf(key, payloadKeys) && value.is_string()) {
                value = LengthNote(value.get_ref<const std::string&>().size());
            } else {
                MaskTree(value);
            }
        }
    } else if (node.is_array()) {
        for (auto& entry : node) MaskTree(entry);
    }
}

// The end of a JSON string whose opening quote is at `open`, past its closing quote; the end of
// the text when it is not closed.
std::size_t StringEnd(std::string_view text, std::size_t open) {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

// Masks by a scan: after each quoted key of interest and its colon, the value up to its end.
std::string MaskScanned(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const std::size_t keyEnd = StringEnd(text, i);
        const std::string_view quoted = text.substr(i, keyEnd - i);
        out += quoted;
        i = keyEnd;
        const std::string_view key = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : std::string_view();
        const bool secret = IsOneOf(key, secretKeys);
        const bool payload = IsOneOf(key, payloadKeys);
        if (!secret && !payload) continue;
        std::size_t j = i;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) ++j;
        if (j >= text.size() || text[j] != ':') continue;
        ++j;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '\n' || text[j] == '\r')) ++j;
        out += text.substr(i, j - i);
        std::size_t valueEnd;
        if (j < text.size() && text[j] == '"') {
            valueEnd = StringEnd(text, j);
        } else {
            valueEnd = text.find_first_of(",}]", j);
            if (valueEnd == std::string_view::npos) valueEnd = text.size();
        }
        if (secret) {
            out += '"';
            out += mask;
            out += '"';
        } else {
            out += '"' + LengthNote(valueEnd - j) + '"';
        }
        i = valueEnd;
    }
    return out;
}

// Valid UTF-8 of at most `maxBytes` (bad bytes become "?"), with the full length noted when cut.
std::string Shortened(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = engine::Utf8SequenceLength(text, i);
        const std::size_t take = length == 0 ? 1 : length;
        if (out.size() + take > maxBytes) break;
        if (length == 0) {
            out += '?';
        } else {
            out.append(text.substr(i, length));
        }
        i += take;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

// Masking and writing a parsed tree recurse; a text nested deeper than any datagram goes through
// the scan instead.
constexpr int maxTreeDepth = 64;

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = StringEnd(text, i) - 1;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string DatagramLogText(std::string_view text, std::size_t maxBytes) {
    if (NestsDeeperThan(text, maxTreeDepth)) return Shortened(MaskScanned(text), maxBytes);
    OrderedJson parsed = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) {
        MaskTree(parsed);
        return Shortened(parsed.dump(-1, ' ', false, OrderedJson::error_handler_t::replace), maxBytes);
    }
    return Shortened(MaskScanned(text), maxBytes);
}
