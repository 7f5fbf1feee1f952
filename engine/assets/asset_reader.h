#pragma once
// How a config struct reads itself from its JSON asset. The struct names its folder under
// assets/ and lists its fields in a Read method; the reader does the type checks:
//
//   struct FloorBalancingEntry {
//       double cost = 0;
//       int shipCount = 0;
//       void Read(AssetReader& reader) {
//           reader.Field("cost", cost);
//           reader.Field("shipCount", shipCount);
//       }
//   };
//   struct TowerBalancing {
//       static constexpr std::string_view AssetFolder = "balancing";
//       std::vector<FloorBalancingEntry> floors;
//       AssetRef<CrewMemberDropConfig> crewMember;
//       void Read(AssetReader& reader) {
//           reader.Field("floors", floors);
//           reader.Field("crewMember", crewMember);
//       }
//   };
//
// A field may be a bool, a number (whole numbers for integer and enum fields, range-checked), a
// string, a nested record with a Read method (a JSON object), a std::vector of any of these (a
// JSON list), or an AssetRef (the other asset's id, or null). Every field is required. The first
// problem stops the reading and is kept as "floors[2].cost: expected a number"; later Field calls
// then do nothing, so Read needs no checks of its own.

#include "engine/assets/asset_ref.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class AssetLoader;
class AssetReader;

template <class T>
concept AssetRecord = requires(T& record, AssetReader& reader) { record.Read(reader); };

template <class T>
concept LoadableAsset = AssetRecord<T> && std::default_initializable<T> && requires {
    { T::AssetFolder } -> std::convertible_to<std::string_view>;
};

// What the reader asks of the loader to resolve a reference without knowing the loader's type.
struct AssetRequest {
    std::type_index type;
    std::string_view folder;
    std::string id;
    std::function<std::shared_ptr<const void>(AssetReader&)> build;  // reads a fresh asset
};
struct LoadedAsset {
    std::shared_ptr<const void> asset;  // null on failure
    std::string error;                  // "assets/<folder>/<id>.json: <field path>: <problem>"
    bool missing = false;               // the file is not there or the id is not a valid name
};
LoadedAsset LoadAssetFor(AssetLoader& loader, const AssetRequest& request);

template <class T>
std::shared_ptr<const void> BuildAsset(AssetReader& reader);

namespace asset_detail {
template <class T>
inline constexpr bool isVector = false;
template <class T>
inline constexpr bool isVector<std::vector<T>> = true;
template <class T>
inline constexpr bool isRef = false;
template <class T>
inline constexpr bool isRef<AssetRef<T>> = true;
}  // namespace asset_detail

class AssetReader {
public:
    // Reads the fields of `object`; `loader` resolves references.
    AssetReader(const nlohmann::json& object, AssetLoader& loader) : object_(&object), loader_(&loader) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        if (Failed()) return;
        const std::string fieldPath = path_.empty() ? std::string(name) : path_ + "." + std::string(name);
        const auto found = object_->find(std::string(name));
        if (found == object_->end()) {
            Fail(fieldPath, "missing");
            return;
        }
        ReadValue(*found, value, fieldPath);
    }

    bool Failed() const { return !error_.empty(); }
    // The first problem met, with the path of its field; empty while there is none.
    const std::string& Error() const { return error_; }

private:
    AssetReader(const nlohmann::json& object, AssetLoader& loader, std::string path)
        : object_(&object), loader_(&loader), path_(std::move(path)) {}

    void Fail(const std::string& fieldPath, std::string_view problem) {
        error_ = fieldPath + ": " + std::string(problem);
    }

    template <class T>
    void ReadValue(const nlohmann::json& node, T& value, const std::string& fieldPath);

    template <class T>
    void ReadInteger(const nlohmann::json& node, T& value, const std::string& fieldPath) {
        using Limits = std::numeric_limits<T>;
        if (node.is_number_unsigned()) {
            const auto number = node.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(Limits::max())) return Fail(fieldPath, "number out of range");
            value = static_cast<T>(number);
        } else if (node.is_number_integer()) {
            const auto number = node.get<std::int64_t>();
            if ((Limits::is_signed && number < static_cast<std::int64_t>(Limits::min())) ||
                (!Limits::is_signed && number < 0) ||
                (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max()))) {
                return Fail(fieldPath, "number out of range");
            }
            value = static_cast<T>(number);
        } else if (node.is_number_float()) {
            Fail(fieldPath, "expected a whole number");
        } else {
            Fail(fieldPath, "expected a number");
        }
    }

    const nlohmann::json* object_;
    AssetLoader* loader_;
    std::string path_;
    std::string error_;
};

template <class T>
void AssetReader::ReadValue(const nlohmann::json& node, T& value, const std::string& fieldPath) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) return Fail(fieldPath, "expected true or false");
        value = node.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadInteger(node, number, fieldPath);
        if (!Failed()) value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(node, value, fieldPath);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!node.is_number()) return Fail(fieldPath, "expected a number");
        value = static_cast<T>(node.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!node.is_string()) return Fail(fieldPath, "expected a string");
        value = node.get_ref<const std::string&>();
    } else if constexpr (asset_detail::isVector<T>) {
        if (!node.is_array()) return Fail(fieldPath, "expected a list");
        T items(node.size());
        for (std::size_t i = 0; i < node.size() && !Failed(); ++i) {
            ReadValue(node[i], items[i], fieldPath + "[" + std::to_string(i) + "]");
        }
        if (!Failed()) value = std::move(items);
    } else if constexpr (asset_detail::isRef<T>) {
        using Target = std::remove_cvref_t<decltype(*value.asset)>;
        static_assert(LoadableAsset<Target>, "a referenced asset needs AssetFolder and Read");
        if (node.is_null()) {
            value = {};
            return;
        }
        if (!node.is_string()) return Fail(fieldPath, "expected an asset id or null");
        const std::string& id = node.get_ref<const std::string&>();
        LoadedAsset loaded = LoadAssetFor(*loader_, {typeid(Target), Target::AssetFolder, id, &BuildAsset<Target>});
        if (!loaded.asset) {
            if (loaded.missing) {
                return Fail(fieldPath, "no asset \"" + id + "\" in assets/" + std::string(Target::AssetFolder));
            }
            return Fail(fieldPath, "in " + loaded.error);
        }
        value = {id, std::static_pointer_cast<const Target>(loaded.asset)};
    } else {
        static_assert(AssetRecord<T>, "an asset field must be a bool, number, string, list, AssetRef or record");
        if (!node.is_object()) return Fail(fieldPath, "expected an object");
        T record{};
        AssetReader nested(node, *loader_, fieldPath);
        record.Read(nested);
        if (nested.Failed()) {
            error_ = nested.error_;
            return;
        }
        value = std::move(record);
    }
}

template <class T>
std::shared_ptr<const void> BuildAsset(AssetReader& reader) {
    auto asset = std::make_shared<T>();
    asset->Read(reader);
    return asset;
}

}  // namespace engine
