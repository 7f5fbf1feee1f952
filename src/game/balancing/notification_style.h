/*
 * Holds the resource names as plain strings loaded from an asset and hands them out read-only.
 * Nothing here checks that a name exists, and a name left unset stays an empty string.
 */
#pragma once
// The look of a local notification: resources of the device app, by name. Passed to the
// notification service unchanged.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

struct NotificationStyle {
    static constexpr std::string_view AssetFolder = "notification_styles";

    std::string smallIcon;
    std::string largeIcon;
    std::string backgroundImg;
    std::string buttonImg;
    std::string androidCustomLayout;

    // The accessors return references into this style, so a caller that outlives it must copy the
    // string.
    const std::string& SmallIcon() const { return smallIcon; }
    const std::string& LargeIcon() const { return largeIcon; }
    const std::string& BackgroundImage() const { return backgroundImg; }
    const std::string& ButtonImage() const { return buttonImg; }
    const std::string& AndroidCustomLayout() const { return androidCustomLayout; }

    void Read(engine::AssetReader& reader) {
        // The keys follow the member names, not the accessors: BackgroundImage() is stored as
        // "backgroundImg".
        reader.Field("smallIcon", smallIcon);
        reader.Field("largeIcon", largeIcon);
        reader.Field("backgroundImg", backgroundImg);
        reader.Field("buttonImg", buttonImg);
        reader.Field("androidCustomLayout", androidCustomLayout);
    }
};
