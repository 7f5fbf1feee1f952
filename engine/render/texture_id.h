#pragma once
// Names a picture held by the image store; 0 is no picture.

#include <cstdint>

namespace engine {

struct TextureId {
    std::uint32_t value = 0;

    constexpr bool IsValid() const { return value != 0; }
    friend constexpr bool operator==(TextureId, TextureId) = default;
};

}  // namespace engine
