/*
 * Fills a pair from its two named asset fields.
 */
#include "foundation/int_double_pair.h"

#include "engine/assets/asset_reader.h"

void IntDoublePair::Read(engine::AssetReader& reader) {
    reader.Field("Key", Key);
    reader.Field("Value", Value);
}
