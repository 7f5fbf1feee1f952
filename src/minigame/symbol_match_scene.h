#pragma once
// The mini-game's scene, "minigame_symbolmatch": the playfield, the effects layer with the
// finish effect and the combo texts, the HUD's close button ("sm_hud_close", which pauses), the
// menu layer with the mini-game's screens and the controller that runs the visit.

namespace engine {
class World;
}

void BuildSymbolMatchScene(engine::World& world);
