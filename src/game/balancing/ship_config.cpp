/*
 * Loads a ship's id, view template name and picture names from its asset record.
 */
#include "game/balancing/ship_config.h"

void ShipConfig::Read(engine::AssetReader& reader) {
    reader.Field("id", id);
    reader.Field("ship", ship);
    reader.Field("image", image);
    reader.Field("smallImage", smallImage);
    reader.Field("outline", outline);
    reader.Field("lockedImage", lockedImage);
}
