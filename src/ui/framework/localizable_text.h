#pragma once
// The component that shows a localized text on a text object: its plain text and rich-text
// labels get the text in the current language, with the runtime values of the last SetText call
// in its "##1##" to "##4##" placeholders, and get it again in the new language whenever the
// language changes. Its language subscription ends when it is destroyed.
//
//   LocalizableText* level = label->AddComponent<LocalizableText>();
//   level->Text = LocalizableTextProperty::FromKey("hud.level");   // "Level ##1##"
//   level->SetText(NumberFormatUtil::...);                         // "Level 12"
//
// Fixed texts need no call at all. Pooled views keep their values across a language change.

#include "engine/core/component.h"
#include "ui/framework/localizable_text_arguments.h"
#include "ui/framework/localizable_text_property.h"

#include <memory>
#include <string>

class LocalizableText : public engine::Component {
public:
    using CachedDataType = LocalizableTextArguments::CachedDataType;

    // The text shown; the shared asset wins when it is set.
    std::shared_ptr<const LocalizableTextPropertyAsset> textAssetRef;
    LocalizableTextProperty Text;

    void SetText(std::string first);
    void SetText(std::string first, std::string second);
    void SetText(std::string first, std::string second, std::string third);
    void SetText(std::string first, std::string second, std::string third, std::string fourth);
    void SetText(int number);
    void SetText(int first, int second);

    // Shows the text again with the cached values (after the owner changed `Text`).
    void Render();
    // What the labels show now.
    const std::string& Shown() const { return shown; }
    const LocalizableTextArguments& Arguments() const { return arguments; }

protected:
    void OnCreate() override;

private:
    const LocalizableTextProperty& Property() const { return textAssetRef != nullptr ? textAssetRef->Text() : Text; }

    LocalizableTextArguments arguments;
    std::string shown;
};
