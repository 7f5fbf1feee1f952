/*
 * Draws one text from the list that matches the speed and writes its translation into the label;
 * an empty list leaves the label as it was.
 */
#include "minigame/symbol_match_combo_screen_fx.h"

#include "engine/system/random.h"

void SymbolMatchComboScreenFx::SetFast(bool isFast) {
    const StreakTextList& texts = isFast ? fastText : normalText;
    if (texts.Count() == 0) return;
    const int index = engine::Random().NextInt(0, static_cast<int>(texts.Count()));
    const LocalizableTextProperty* text = texts.Item(static_cast<std::size_t>(index));
    if (engine::RichTextLabel* label = comboText.Get(); label != nullptr && text != nullptr) label->text = text->LocalizedText();
}
