#pragma once
// The title and text of one local notification, in every language.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "ui/framework/localizable_text_property.h"

struct NotificationTextBalancing {
    static constexpr std::string_view AssetFolder = "balancing/notification_texts";

    LocalizableTextProperty title;
    LocalizableTextProperty text;

    // In the current language.
    std::string Title() const { return title.LocalizedText(); }
    std::string Text() const { return text.LocalizedText(); }

    void Read(engine::AssetReader& reader) {
        reader.Field("title", title);
        reader.Field("text", text);
    }
};
