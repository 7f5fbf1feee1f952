#pragma once
// The content of the scene "migrateDb": the status line, the slow-connection hint, the menu layer
// with the move's four yes/no boxes, and the MigrateDbContext wired to them. The boxes' buttons
// are "box_yes" and "box_no".

#include "engine/core/world.h"

class MigrateDbContext;

MigrateDbContext* BuildMigrateDbScreen(engine::World& world);
