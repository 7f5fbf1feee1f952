#pragma once
// A reference from one data asset to another of type T, stored in the file as the other asset's
// id (or null for no asset). The loader resolves it while it reads the referring asset, so a
// loaded reference either points at its asset or is null because the file said null.

#include <memory>
#include <string>

namespace engine {

template <class T>
struct AssetRef {
    std::string id;                  // empty for a null reference
    std::shared_ptr<const T> asset;  // null for a null reference

    explicit operator bool() const { return asset != nullptr; }
    const T& operator*() const { return *asset; }
    const T* operator->() const { return asset.get(); }
    const T* Get() const { return asset.get(); }
};

}  // namespace engine
