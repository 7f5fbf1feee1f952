/*
 * Keeps the values of the latest SetText call together with a tag for the form used, and combines
 * them with a property's text in Render. Rendering changes nothing that is stored, so calling it
 * again after a language change puts the same values into the new text. String forms go through
 * CacheStrings, while a lone number stays an int until it is rendered.
 */
#include "ui/framework/localizable_text_arguments.h"

#include "ui/framework/placeholder_text.h"

void LocalizableTextArguments::CacheStrings(CachedDataType type, std::vector<std::string> values) {
    cachedData_ = type;
    stringCache_ = std::move(values);
}

void LocalizableTextArguments::SetText(std::string first) {
    CacheStrings(CachedDataType::string1, {std::move(first)});
}

void LocalizableTextArguments::SetText(std::string first, std::string second) {
    CacheStrings(CachedDataType::string2, {std::move(first), std::move(second)});
}

void LocalizableTextArguments::SetText(std::string first, std::string second, std::string third) {
    CacheStrings(CachedDataType::string3, {std::move(first), std::move(second), std::move(third)});
}

void LocalizableTextArguments::SetText(std::string first, std::string second, std::string third, std::string fourth) {
    CacheStrings(CachedDataType::string4, {std::move(first), std::move(second), std::move(third), std::move(fourth)});
}

void LocalizableTextArguments::SetText(int number) {
    cachedData_ = CachedDataType::int1;
    intCache_ = {number};
}

void LocalizableTextArguments::SetText(int first, int second) {
    // The two-string form sets the tag, so after SetText(12, 7) cachedData() is string2 and Render
    // takes "12" and "7" from stringCache_; intCache_ just keeps the raw numbers.
    intCache_ = {first, second};
    SetText(std::to_string(first), std::to_string(second));
}

std::string LocalizableTextArguments::Render(const LocalizableTextProperty& property) const {
    const std::string text = property.LocalizedText();
    switch (cachedData_) {
        case CachedDataType::none:
            return text;
        // stringCache_ may still hold the strings of an earlier call here, so this case must not
        // read it. The one-element span points at the local string, which outlives the call.
        case CachedDataType::int1: {
            const std::string number = std::to_string(intCache_.front());
            return FillPlaceholders(text, {&number, 1});
        }
        case CachedDataType::int2:
        case CachedDataType::string1:
        case CachedDataType::string2:
        case CachedDataType::string3:
        case CachedDataType::string4:
            break;
    }
    return FillPlaceholders(text, stringCache_);
}
