/*
 * Makes a uniquely named temporary folder, copies files into it and deletes it with the owning
 * object. Failures come back as a message in `error`.
 */
#include "scratch_copy.h"

#include <cstdlib>

std::optional<ScratchCopy> ScratchCopy::Create(std::string& error) {
    std::error_code code;
    const auto temp = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary folder: " + code.message();
        return std::nullopt;
    }
    std::string pattern = (temp / "spacetowers-db-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` then holds the real folder's path.
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary folder under " + temp.string();
        return std::nullopt;
    }
    return ScratchCopy(pattern);
}

ScratchCopy::~ScratchCopy() {
    // An empty path marks a moved-from object, which owns no folder.
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Create moves a temporary into its optional. Without the clear, that temporary's destructor could
// delete the new folder.
ScratchCopy::ScratchCopy(ScratchCopy&& other) noexcept : path(std::move(other.path)) { other.path.clear(); }

bool ScratchCopy::CopyFilesOf(const std::filesystem::path& folder, std::string& error) const {
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code) {
        error = "cannot read " + folder.string() + ": " + code.message();
        return false;
    }
    for (const auto& entry : entries) {
        // Subfolders are skipped; a link to a regular file counts as one.
        if (!entry.is_regular_file(code)) continue;
        if (!CopyFile(entry.path(), entry.path().filename().string(), error)) return false;
    }
    return true;
}

bool ScratchCopy::CopyFile(const std::filesystem::path& file, const std::string& name, std::string& error) const {
    std::error_code code;
    std::filesystem::copy_file(file, path / name, std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot read " + file.string() + ": " + code.message();
        return false;
    }
    return true;
}
