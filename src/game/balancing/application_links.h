#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

// The game's pages in the app stores.
struct ApplicationLinks {
    static constexpr std::string_view AssetFolder = "balancing/application_links";

    std::string iosLink;
    std::string androidLink;

    const std::string& IOSLink() const { return iosLink; }
    const std::string& AndroidLink() const { return androidLink; }
    // The store page of the platform the game runs on ("Android" or "iOS"); "" elsewhere.
    std::string StoreLink() const;
    std::string StoreLink(std::string_view platform) const;

    void Read(engine::AssetReader& reader) {
        reader.Field("iosLink", iosLink);
        reader.Field("androidLink", androidLink);
    }
};
