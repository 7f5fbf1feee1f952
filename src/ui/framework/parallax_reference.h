#pragma once
// Names the rectangle a parallax background follows: a rectangle set in the editor, or the floor
// layer of the tower view of the running tower scene. The tower hub is built on this layer, so it
// installs the source of its floor layer while it lives (SetStationReferenceSource) and removes
// it when it goes.

#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "foundation/sanity_check_logger.h"

#include <functional>

struct ParallaxReference {
    enum class ReferenceType { Transform = 0, StationContext = 1 };

    ReferenceType type = ReferenceType::Transform;
    engine::ComponentHandle<engine::RectTransform> reference;

    // The rectangle to follow, or null (no rectangle set, or no tower scene running): the
    // follower then skips its work.
    engine::RectTransform* Reference() const;

    // Fails, with the message reported for `context`, for a Transform reference without a
    // rectangle.
    bool DoSanityCheck(const void* context, ISanityCheckLogger& log) const;

    // The floor layer of the running tower view, or null; an empty function removes the source.
    static void SetStationReferenceSource(std::function<engine::RectTransform*()> source);
};
