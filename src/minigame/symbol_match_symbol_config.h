#pragma once
// One symbol of the mini-game's board, as designers make it: assets/minigame/symbols/<id>.json
//
//   { "id": "Ring", "image": "symbol.ring", "pressedImage": "symbol.ring.pressed" }
//
// Two symbols are the same symbol when their ids are equal, byte for byte. The pictures are
// sprite names the board's sprite set knows (symbol_sprites.h).

#include "engine/assets/asset_reader.h"

#include <string>
#include <string_view>

struct SymbolMatchSymbolConfig {
    static constexpr std::string_view AssetFolder = "minigame/symbols";

    std::string id;
    std::string image;
    std::string pressedImage;

    const std::string& Id() const { return id; }
    const std::string& Image() const { return image; }
    const std::string& PressedImage() const { return pressedImage; }

    bool IsSameSymbol(const SymbolMatchSymbolConfig& other) const { return id == other.id; }

    void Read(engine::AssetReader& reader);
};
