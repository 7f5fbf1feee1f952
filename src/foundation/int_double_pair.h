#pragma once

#include <cstdint>

namespace engine {
class AssetReader;
}

struct IntDoublePair {
    std::int32_t Key = 0;
    double Value = 0;

    // In an asset: {"Key": 3, "Value": 50.0}.
    void Read(engine::AssetReader& reader);
};
