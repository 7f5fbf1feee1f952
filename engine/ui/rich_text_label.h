#pragma once
// A text with the render layer's markup (<b>, <color=...>, <size=...>, <link="id">). The link
// under a point is found with the same layout the renderers draw with.

#include "engine/ui/text.h"

#include <optional>
#include <string>

namespace engine {

class RichTextLabel : public Text {
public:
    // The id of the link drawn under the screen point, or nullopt when no link is there.
    std::optional<std::string> LinkAt(Vec2 screenPoint) const;

protected:
    bool IsRich() const override { return true; }
};

}  // namespace engine
