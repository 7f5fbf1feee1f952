#pragma once
// The scenes a run passes through before and between towers. Each start-up scene shows the title
// screen while its component works behind it.

namespace engine {
class World;
}

// The first scene: the title, the loading component, and the components that live for the whole
// run (the lifecycle with the game-wide tuning and the mixer, the timer, the routine worker).
void BuildFirstScene(engine::World& world);
// "preboot": the title and the database start.
void BuildPreBootScene(engine::World& world);
// "boot": the title, the menu layer for the consent screens, and the start-up sequence.
void BuildBootScene(engine::World& world);
// "migrateDb", "syncDown", "clearScene" and "minigame_symbolmatch".
void BuildMigrateDbScene(engine::World& world);
void BuildSyncDownScene(engine::World& world);
void BuildClearScene(engine::World& world);
