/*
 * Parses hex colour text and scales or blends 8-bit channels, clamping factors to 0..1 and
 * rounding to the nearest whole value so that results fit a byte.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::optional<std::uint8_t> HexByte(char high, char low) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    if (h < 0 || l < 0) return std::nullopt;
    // "8f" gives 8 * 16 + 15 = 143.
    return static_cast<std::uint8_t>(h * 16 + l);
}

std::uint8_t LerpChannel(std::uint8_t from, std::uint8_t to, float t) {
    // The float difference may be negative: from 200 to 100 at 0.25 gives 200 - 25 = 175. `t` must
    // already lie in 0..1, as Lerp ensures.
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so text with three channels gives an opaque colour; only the
    // nine-character form overwrites it.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = HexByte(text[1 + 2 * i], text[2 + 2 * i]);
        if (!byte) return std::nullopt;
        channels[i] = *byte;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FadedBy(float factor) const {
    const float f = std::clamp(factor, 0.0f, 1.0f);
    // Half of alpha 255 is 127.5, which lround takes to 128.
    return {r, g, b, static_cast<std::uint8_t>(std::lround(a * f))};
}

Color Color::Lerp(Color from, Color to, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return {LerpChannel(from.r, to.r, c), LerpChannel(from.g, to.g, c), LerpChannel(from.b, to.b, c),
            LerpChannel(from.a, to.a, c)};
}

}  // namespace engine
