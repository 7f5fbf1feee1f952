/*
 * Fills a tutorial from the three named fields of its asset.
 */
#include "tutorial/tutorial_config.h"

void TutorialConfig::Read(engine::AssetReader& reader) {
    reader.Field("id", id);
    reader.Field("conditions", conditions);
    reader.Field("commands", commands);
}
