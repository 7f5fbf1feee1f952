/*
 * Turns an asset request into a shared, cached object: the id is checked, the JSON file read and
 * parsed, and the request's build function fills the asset through an AssetReader. A reference met
 * while reading comes back through LoadAssetFor into LoadErased, so loading is recursive and depth
 * first. Two collections steer that recursion, one of finished assets and one of those still being
 * read.
 */
#include "engine/assets/asset_loader.h"

#include "engine/assets/asset_folder.h"
#include "engine/files/disk_file_system.h"
#include "engine/system/service_slot.h"

namespace engine {

namespace {

// Ids come from asset files and become file names: only plain names stay inside the folder.
bool IsPlainName(const std::string& id) {
    // Refusing a leading dot rules out "." and ".."; the loop below refuses slashes, so "Tower_01"
    // passes and "a/b" does not.
    if (id.empty() || id.front() == '.') return false;
    for (const char c : id) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '.' || c == ' ';
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

AssetLoader::AssetLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

LoadedAsset LoadAssetFor(AssetLoader& loader, const AssetRequest& request) { return loader.LoadErased(request); }

LoadedAsset AssetLoader::LoadErased(const AssetRequest& request) {
    const std::string folder(request.folder);
    const std::string fileName = folder + "/" + request.id + ".json";
    const std::string shownName = "assets/" + fileName;
    if (!IsPlainName(request.id)) return {nullptr, shownName + ": not a valid asset id", true};

    // The type is part of the key because the asset is stored as a void pointer and Load casts it
    // back to that type.
    const Key key{request.type, request.id};
    if (auto found = loaded_.find(key); found != loaded_.end()) return {found->second, {}, false};
    // If A refers to B and B back to A, the second request for A stops here; otherwise the two
    // would load each other without end.
    if (inProgress_.contains(key)) return {nullptr, shownName + ": refers back to itself", false};

    DiskFileSystem files(folder_);
    const std::optional<Bytes> bytes = files.ReadAll(fileName);
    if (!bytes) return {nullptr, shownName + ": file not found", true};

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::parse_error& error) {
        return {nullptr, shownName + ": malformed JSON at byte " + std::to_string(error.byte), false};
    }
    if (!document.is_object()) return {nullptr, shownName + ": expected an object", false};

    inProgress_.insert(key);
    AssetReader reader(document, *this);
    std::shared_ptr<const void> asset = request.build(reader);
    inProgress_.erase(key);
    // The build function returns an object even when a field failed, so the reader decides whether
    // it counts. References that loaded before the failure stay cached.
    if (reader.Failed()) return {nullptr, shownName + ": " + reader.Error(), false};

    loaded_.emplace(key, asset);
    return {std::move(asset), {}, false};
}

namespace {
ServiceSlot<AssetLoader>& AssetsSlot() {
    static ServiceSlot<AssetLoader> slot([] {
        return std::make_shared<AssetLoader>(FindAssetsFolder().value_or("/nonexistent-assets-folder"));
    });
    return slot;
}
}  // namespace

AssetLoader& Assets() { return AssetsSlot().Get(); }
void SetAssets(std::shared_ptr<AssetLoader> loader) { AssetsSlot().Set(std::move(loader)); }

}  // namespace engine
