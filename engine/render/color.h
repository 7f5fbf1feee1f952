#pragma once
// An sRGB colour with straight (not premultiplied) alpha, one byte per channel.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // 0xRRGGBB, opaque.
    static constexpr Color Rgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
    }
    // 0xRRGGBBAA.
    static constexpr Color Rgba(std::uint32_t rgba) {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }
    // "#rrggbb" or "#rrggbbaa" (the '#' is required, hex digits in either case); nullopt otherwise.
    static std::optional<Color> ParseHex(std::string_view text);

    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
    // The same colour with its alpha multiplied by `factor` (clamped to 0..1).
    Color FadedBy(float factor) const;
    // Channel-wise blend from `from` (t = 0) to `to` (t = 1).
    static Color Lerp(Color from, Color to, float t);

    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color Transparent{0, 0, 0, 0};
}  // namespace colors

}  // namespace engine
