/*
 * Cuts a 64-bit number into two signed 32-bit words for JSON and joins them again without loss.
 */
#include "transactions/jsonlong.h"

namespace {

jsonlong Split(std::uint64_t bits, std::int32_t unsignedFlag) {
    jsonlong value;
    value.h = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    value.l = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    value.u = unsignedFlag;
    return value;
}

}  // namespace

jsonlong jsonlong::From(std::uint64_t value) { return Split(value, 1); }

jsonlong jsonlong::From(std::int64_t value) { return Split(static_cast<std::uint64_t>(value), 0); }

std::uint64_t jsonlong::ULongValue() const {
    // The uint32 cast keeps a negative low word from sign-extending over the high one: h = 0, l =
    // -1 gives 4294967295.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(h)) << 32) | static_cast<std::uint32_t>(l);
}

std::int64_t jsonlong::LongValue() const { return static_cast<std::int64_t>(ULongValue()); }
