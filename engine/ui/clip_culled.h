#pragma once
// Marks an object whose whole subtree draws inside the object's own rectangle. Drawn under a clip
// (a RectMask above it), the subtree is skipped when that rectangle lies wholly outside the clip,
// so a long scrolled column pays only for the rows in view. Only drawing is skipped: the subtree
// keeps updating, and what it draws comes back as soon as its rectangle meets the clip again.

#include "engine/core/component.h"

namespace engine {

class ClipCulled : public Component {};

}  // namespace engine
