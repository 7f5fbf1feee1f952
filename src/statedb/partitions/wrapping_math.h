#pragma once
// Counters and balances are int32 on disk and on the wire. Sums wrap around as two's complement
// instead of overflowing, so data that is already at the limit cannot make arithmetic undefined.

#include <cstdint>

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
