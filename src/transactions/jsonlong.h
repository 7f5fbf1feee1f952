#pragma once
// A 64-bit number in JSON as three int32 fields: the high word, the low word (both taken as
// signed, so a low word of 2^31 or more is negative) and whether it came from an unsigned value.
// The backend reads this form; `u` is informational and ignored when reading.

#include <cstdint>

struct jsonlong {
    std::int32_t h = 0;
    std::int32_t l = 0;
    std::int32_t u = 0;

    static jsonlong From(std::uint64_t value);
    static jsonlong From(std::int64_t value);
    std::int64_t LongValue() const;
    std::uint64_t ULongValue() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("h", h);
        fields("l", l);
        fields("u", u);
    }

    friend bool operator==(const jsonlong&, const jsonlong&) = default;
};
