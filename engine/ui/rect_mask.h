#pragma once
// Clips everything below its object to the object's rectangle, when drawing and when the pointer
// is hit-tested (so a control scrolled out of view cannot be tapped). The object's own graphics
// are not clipped. A rotated mask clips to the bounds of its corners.

#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
