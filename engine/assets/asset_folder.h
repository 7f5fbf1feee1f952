#pragma once
// Where the editor-made data assets of the game lie.

#include <filesystem>
#include <optional>

namespace engine {

// The assets folder: $ST_ASSETS_DIR when set, else $ST_SOURCE_DIR/assets, else the first folder
// named "assets" beside the executable or beside one of the folders above it. nullopt when none of
// these is a folder.
std::optional<std::filesystem::path> FindAssetsFolder();

}  // namespace engine
