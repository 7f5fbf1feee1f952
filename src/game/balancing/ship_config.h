#pragma once
// One ship type: the ship the tower view flies to a floor's docks and its pictures. Pictures are
// named as the image store knows them, the ship by its view template's name.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

struct ShipConfig {
    static constexpr std::string_view AssetFolder = "ships";

    std::string id;
    std::string ship;         // flying-ship view template
    std::string image;
    std::string smallImage;   // may be empty: then the ship shows its big picture
    std::string outline;
    std::string lockedImage;  // shown while the ship cannot be bought yet

    const std::string& Id() const { return id; }
    const std::string& Ship() const { return ship; }
    const std::string& Image() const { return image; }
    const std::string& SmallImage() const { return smallImage.empty() ? image : smallImage; }
    const std::string& Outline() const { return outline; }
    const std::string& LockedImage() const { return lockedImage; }

    void Read(engine::AssetReader& reader);
};
