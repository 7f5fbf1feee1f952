#pragma once
// Turns the UI into the frame's draw list: the active root canvases in drawing order
// (canvas.h), each tree depth first in sibling order, a parent before its children. An object's
// canvas groups multiply the alpha of everything from the object down (a subtree at alpha 0 adds
// nothing); a mask clips everything below its object to the bounds of its rectangle. Inactive
// objects, disabled components and culled graphics add nothing. Every rectangle is brought up to
// date on the way.

namespace engine {

class DrawList;
class Object;
class World;

// Clears `list` and fills it with the UI of the world as it stands now.
void BuildUiDrawList(World& world, DrawList& list);
// Clears `list` and fills it with `root` and everything below it, drawn the same way whether or
// not a canvas holds it (a camera filming a part of the UI).
void BuildUiSubtreeDrawList(const Object& root, DrawList& list);

}  // namespace engine
