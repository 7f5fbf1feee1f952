#pragma once
// Loads the editor-made data assets: the JSON file assets/<folder>/<id>.json read into a config
// struct (see asset_reader.h), with the assets it references. Loaded assets are kept by (type, id)
// and shared; a failed load keeps nothing, so a mended file loads on the next try.
// Main thread only.

#include "engine/assets/asset_reader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engine {

template <class T>
struct AssetResult {
    std::shared_ptr<const T> asset;  // null on failure
    // On failure: the file and the field, "assets/balancing/Tower_01.json: floors[2].cost: expected
    // a number", or the file and what is wrong with it as a whole ("file not found").
    std::string error;

    explicit operator bool() const { return asset != nullptr; }
};

class AssetLoader {
public:
    // Reads from `folder`, the game's assets folder (see asset_folder.h).
    explicit AssetLoader(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }

    template <LoadableAsset T>
    AssetResult<T> Load(const std::string& id) {
        LoadedAsset loaded = LoadErased({typeid(T), T::AssetFolder, id, &BuildAsset<T>});
        return {std::static_pointer_cast<const T>(loaded.asset), std::move(loaded.error)};
    }

private:
    friend LoadedAsset LoadAssetFor(AssetLoader& loader, const AssetRequest& request);
    using Key = std::pair<std::type_index, std::string>;

    LoadedAsset LoadErased(const AssetRequest& request);

    std::filesystem::path folder_;
    std::map<Key, std::shared_ptr<const void>> loaded_;
    std::set<Key> inProgress_;  // assets being read now, to catch references that go round
};

// The process-wide loader; until one is set, a loader over FindAssetsFolder() (over a folder
// that does not exist when there is none, so that every load reports the missing file).
AssetLoader& Assets();
// Replaces the process-wide loader. Null restores the default.
void SetAssets(std::shared_ptr<AssetLoader> loader);

}  // namespace engine
