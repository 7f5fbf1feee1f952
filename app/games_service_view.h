#pragma once
// The games service's own achievement and leaderboard views, as the device shows them above the
// game: a dark full-screen page with a title and one line per entry. A tap anywhere closes it;
// while it is up it takes every tap. A second view replaces the first.

#include <string>
#include <vector>

#include "engine/core/object.h"

// The view's object, or null without an engine.
engine::Object* ShowGamesServiceView(const std::string& title, const std::vector<std::string>& lines);
// The view that is up, or null.
engine::Object* ShownGamesServiceView();
