/*
 * Finds the assets folder by trying two environment variables and then walking up from the running
 * executable, taking the first candidate that is a folder.
 */
#include "engine/assets/asset_folder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload turns an unreadable path into false instead of an exception.
    return std::filesystem::is_directory(path, error);
}

std::optional<std::filesystem::path> FromEnvironment(const char* variable, const char* below) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path = value;
    if (below) path /= below;
    if (!IsFolder(path)) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> FindAssetsFolder() {
    if (auto path = FromEnvironment("ST_ASSETS_DIR", nullptr)) return path;
    if (auto path = FromEnvironment("ST_SOURCE_DIR", "assets")) return path;

    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    // For /opt/game/bin/run this tries /opt/game/bin/assets, /opt/game/assets, /opt/assets and
    // /assets.
    for (std::filesystem::path folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (IsFolder(folder / "assets")) return folder / "assets";
        // The parent of the root is the root itself, so without this the loop would not end.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace engine
