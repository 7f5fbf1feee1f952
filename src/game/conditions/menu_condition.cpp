#include "game/conditions/menu_condition.h"

#include "game/conditions/menu_screen_stack.h"
#include "script/comparators.h"

ScriptClassDefinition MenuCondition::Definition() {
    return {"E8EA7D64-4A54-4CC3-A1FB-910EF68BEB4D", "UI/Menu Condition", "MenuCondition", 1,
            {{"type", ScriptFieldType::Int32}, {"comp", ScriptFieldType::Int32}, {"intValue", ScriptFieldType::Int32}}};
}

bool MenuCondition::Evaluate() {
    if (type != static_cast<std::int32_t>(Types::ScreenCount)) return false;
    const IMenuScreenStack* menu = IMenuScreenStack::Instance();
    return NumericComparatorExtension::eval(comp, menu ? menu->ScreenCount() : 0, intValue);
}

void MenuCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(type);
    stream.Write(comp);
    stream.Write(intValue);
}

void MenuCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    type = stream.ReadInt();
    comp = stream.ReadInt();
    intValue = stream.ReadInt();
}
