/*
 * Fills a symbol's three strings from the asset's like-named fields.
 */
#include "minigame/symbol_match_symbol_config.h"

void SymbolMatchSymbolConfig::Read(engine::AssetReader& reader) {
    reader.Field("id", id);
    reader.Field("image", image);
    reader.Field("pressedImage", pressedImage);
}
