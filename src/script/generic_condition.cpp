/*
 * Evaluates a stored condition through an instance it decodes once and reuses. `cached_` belongs
 * to the current `data` and `dataObjects`, so copy assignment, Deserialize and Read drop it when
 * they replace them. Code that sets those public fields directly after an evaluation keeps the old
 * instance answering.
 */
#include "script/generic_condition.h"

#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"

#include "script/condition_util.h"
#include "script/script_log.h"

GenericCondition::GenericCondition(NullableString data, ScriptObjects dataObjects)
    : data(std::move(data)), dataObjects(std::move(dataObjects)) {}

// The unique_ptr cannot be copied, so it is left out and starts null in the copy.
GenericCondition::GenericCondition(const GenericCondition& other)
    : data(other.data), dataObjects(other.dataObjects) {}

GenericCondition& GenericCondition::operator=(const GenericCondition& other) {
    // Without this test a self-assignment would drop the decoded instance.
    if (this != &other) {
        data = other.data;
        dataObjects = other.dataObjects;
        cached_.reset();
    }
    return *this;
}

bool GenericCondition::Evaluate() {
    if (!cached_ && data) cached_ = ConditionUtil::DeserializeConditionBase64(data, dataObjects);
    return cached_ && cached_->Evaluate();
}

void GenericCondition::Serialize(DatastreamWithObjects& stream) {
    if (data && !data->empty()) {
        // Decodes from the stored text, not from `cached_`, so state the evaluated instance has
        // gathered is not written.
        if (auto decoded = ConditionUtil::DeserializeConditionBase64(data, dataObjects)) {
            ScriptObjects objects;
            if (auto text = ConditionUtil::SerializeConditionBase64(*decoded, objects)) {
                // Text and list are replaced together, and only after both steps succeed, so the
                // pair stays matched.
                data = std::move(*text);
                dataObjects = std::move(objects);
            }
        }
    }
    stream.Write(std::int32_t{1});
    stream.Write(data);
    stream.Write(static_cast<std::int32_t>(dataObjects.size()));
    for (const ScriptObject& object : dataObjects) stream.Write(object);
}

void GenericCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version != 1) {
        StatemachineLog().Error("GenericCondition: Unknown data blob version: " + std::to_string(version));
        return;
    }
    NullableString text = stream.ReadString();
    const std::int32_t count = stream.ReadObjectCount();
    // Nothing is replaced before this check, so a failure up to the count keeps the old form and
    // instance.
    if (stream.Failed()) return;
    data = std::move(text);
    dataObjects.clear();
    for (std::int32_t i = 0; i < count; ++i) dataObjects.push_back(stream.ReadObject());
    cached_.reset();
}

void GenericCondition::Read(engine::AssetReader& reader) {
    std::string text;
    std::vector<std::string> objectIds;
    reader.Field("data", text);
    reader.Field("dataObjects", objectIds);
    if (reader.Failed()) return;
    data = std::move(text);
    dataObjects.clear();
    for (std::string& id : objectIds) dataObjects.emplace_back(std::move(id));
    cached_.reset();
}
