/*
 * Shows a code's symbols in the images by position; with 4 symbols and 3 images the fourth is not
 * shown.
 */
#include "minigame/symbol_match_code_images.h"

#include "minigame/symbol_sprites.h"

#include <algorithm>

void SymbolMatchCodeImageList::Show(const SymbolList& code) const {
    const std::size_t count = std::min(code.size(), Count());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Image* image = Item(i)->Get();
        if (image != nullptr && code[i] != nullptr) image->sprite = SymbolSprite(code[i]->Image());
    }
}
