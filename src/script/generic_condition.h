#pragma once
// One stored condition of an asset: its Base64 blob and side list, and the instance decoded from
// them at the first evaluation, kept for the life of the asset.

#include <memory>

#include "script/icondition.h"
#include "script/script_objects.h"

namespace engine {
class AssetReader;
}

class GenericCondition {
public:
    NullableString data;
    ScriptObjects dataObjects;

    GenericCondition() = default;
    GenericCondition(NullableString data, ScriptObjects dataObjects);
    // A copy holds the same stored form and decodes its own instance.
    GenericCondition(const GenericCondition& other);
    GenericCondition& operator=(const GenericCondition& other);
    GenericCondition(GenericCondition&&) noexcept = default;
    GenericCondition& operator=(GenericCondition&&) noexcept = default;

    // False while the blob does not decode; a failed decode is tried again, with its error line,
    // at every evaluation.
    bool Evaluate();

    // The embedded form, as part of an enclosing payload:
    //   int32 version 1, string data, int32 n, and n references on the side list.
    // Writing first re-encodes the blob, so nested payloads are always written in their current
    // versions; a blob that does not decode is written as it stands.
    void Serialize(DatastreamWithObjects& stream);
    void Deserialize(DatastreamWithObjects& stream);

    // In an asset: {"data": "<Base64 blob>", "dataObjects": ["<asset id>", ...]}.
    void Read(engine::AssetReader& reader);

    // The decoded instance, or null before the first successful evaluation.
    ICondition* Cached() const { return cached_.get(); }

private:
    std::unique_ptr<ICondition> cached_;
};
