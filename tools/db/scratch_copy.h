#pragma once
// A private temporary folder holding copies of the files the tool reads, so that the game code
// that runs on them (and may repair or create files) never touches the originals. Removed with
// its content when it goes.

#include <filesystem>
#include <optional>
#include <string>

class ScratchCopy {
public:
    // Nullopt, with `error` saying why, when no temporary folder can be made.
    static std::optional<ScratchCopy> Create(std::string& error);
    ~ScratchCopy();
    ScratchCopy(ScratchCopy&& other) noexcept;
    ScratchCopy& operator=(ScratchCopy&&) = delete;
    ScratchCopy(const ScratchCopy&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Copies every regular file directly inside `folder` into the scratch folder. False, with
    // `error` saying why, when the folder cannot be read or a file cannot be copied.
    bool CopyFilesOf(const std::filesystem::path& folder, std::string& error) const;
    // Copies one file in under `name`.
    bool CopyFile(const std::filesystem::path& file, const std::string& name, std::string& error) const;

private:
    explicit ScratchCopy(std::filesystem::path path) : path(std::move(path)) {}

    std::filesystem::path path;
};
