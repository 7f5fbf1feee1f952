#pragma once
// The runtime values a text label shows in its placeholders, kept so that the label can show them
// again in the new language's text when the language changes. The label calls one SetText form
// with its values, then Render with its text property now and after each LanguageChanged.
//
//   LocalizableTextArguments values;
//   values.SetText(12, 7);
//   label.Show(values.Render(property));   // "Level 12 of 7"; again after a language change

#include "ui/framework/localizable_text_property.h"

#include <string>
#include <vector>

class LocalizableTextArguments {
public:
    // Which SetText form was used last.
    enum class CachedDataType { none = 0, int1 = 1, int2 = 2, string1 = 3, string2 = 4, string3 = 5, string4 = 6 };

    // Fill "##1##" up to "##n##" with the strings; placeholders past n stay in the text.
    void SetText(std::string first);
    void SetText(std::string first, std::string second);
    void SetText(std::string first, std::string second, std::string third);
    void SetText(std::string first, std::string second, std::string third, std::string fourth);
    // Fills "##1##" with the number in plain decimal form.
    void SetText(int number);
    // Both numbers in plain decimal form, then as the two-string form (which is what stays cached).
    void SetText(int first, int second);

    // The property's text in the current language with the cached values in its placeholders; the
    // plain localized text when no SetText was called.
    std::string Render(const LocalizableTextProperty& property) const;

    CachedDataType cachedData() const { return cachedData_; }
    const std::vector<int>& intCache() const { return intCache_; }
    const std::vector<std::string>& stringCache() const { return stringCache_; }

private:
    void CacheStrings(CachedDataType type, std::vector<std::string> values);

    CachedDataType cachedData_ = CachedDataType::none;
    std::vector<int> intCache_;
    std::vector<std::string> stringCache_;
};
