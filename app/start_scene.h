#pragma once
// The first screen of a run: the game's title over a tower in space, and a loading look while
// the game gets ready behind it.

namespace engine {
class World;
}

// Builds the screen into the scene being loaded.
void BuildStartScene(engine::World& world);
