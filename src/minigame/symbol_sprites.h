#pragma once
// The pictures of the board's symbols: shapes drawn on a tile, each in a normal and a pressed
// look, named as the symbol assets name them ("symbol.ring", "symbol.ring.pressed"). The same
// name always gives the same sprite.

#include "engine/ui/sprite.h"

#include <string_view>

// The sprite of that name; null for a name no symbol picture has.
engine::SpriteRef SymbolSprite(std::string_view name);
