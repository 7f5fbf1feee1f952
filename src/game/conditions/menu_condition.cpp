/*
 * Counts the screens of the menu's screen controller and compares that count with a stored number;
 * the controller is looked up anew on each evaluation.
 */
#include "game/conditions/menu_condition.h"

#include "script/comparators.h"
#include "ui/framework/screen_controller.h"

ScriptClassDefinition MenuCondition::Definition() {
    return {"E8EA7D64-4A54-4CC3-A1FB-910EF68BEB4D", "UI/Menu Condition", "MenuCondition", 1,
            {{"type", ScriptFieldType::Int32}, {"comp", ScriptFieldType::Int32}, {"intValue", ScriptFieldType::Int32}}};
}

bool MenuCondition::Evaluate() {
    if (type != static_cast<std::int32_t>(Types::ScreenCount)) return false;
    const ScreenController* menu = ScreenController::MenuInstance();
    // A missing menu is not a failure: 0 goes through the comparison like any other count, so a
    // condition that accepts 0 holds without a menu.
    const auto screens = static_cast<std::int32_t>(menu ? menu->ScreenCount() : 0);
    return NumericComparatorExtension::eval(comp, screens, intValue);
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
