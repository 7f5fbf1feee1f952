/*
 * Asks the UIManager singleton about one interface id and passes its yes or no through the
 * comparator in comp to get the result. Serialize and Deserialize keep the same field order, which
 * the payload depends on.
 */
#include "game/conditions/ui_manager_condition.h"

#include "script/comparators.h"
#include "ui/framework/ui_manager.h"

ScriptClassDefinition UIManagerCondition::Definition() {
    return {"9FBA565D-E04D-41DC-9A4A-3D7FABDE829D", "UI/UI Manager Condition", "UIManagerCondition", 1,
            {{"type", ScriptFieldType::Int32}, {"comp", ScriptFieldType::Int32}, {"interfaceId", ScriptFieldType::String}}};
}

bool UIManagerCondition::Evaluate() {
    if (!interfaceId) return false;
    const UIManager& registry = UIManager::Instance();
    switch (static_cast<Type>(type)) {
        case Type::IsRegistered: return BooleanComparatorExtension::eval(comp, registry.IsRegistered(*interfaceId));
        case Type::IsVisible: return BooleanComparatorExtension::eval(comp, registry.IsVisible(*interfaceId));
    }
    return false;
}

void UIManagerCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(type);
    stream.Write(comp);
    stream.Write(interfaceId);
}

void UIManagerCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // The version is checked before a field is touched, so a failed read or another version leaves
    // the condition with the values it had.
    if (stream.Failed() || version != 1) return;
    type = stream.ReadInt();
    comp = stream.ReadInt();
    interfaceId = stream.ReadString();
}
