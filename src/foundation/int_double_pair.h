#pragma once

#include <cstdint>

struct IntDoublePair {
    std::int32_t Key = 0;
    double Value = 0;
};
