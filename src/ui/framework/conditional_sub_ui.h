#pragma once
// A part of a screen shown only while its stored conditions hold (an offer only for players
// without VIP, a hint before the first purchase). The screen hands its list of them to
// ConditionalSubUIHelper from its own OnShow and OnHide; subclasses fill in what showing and
// hiding does for them.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "script/condition_list.h"
#include "ui/framework/i_sub_ui.h"

#include <vector>

class ConditionalSubUI : public engine::Component, public ISubUI {
public:
    // Editor data; an empty list holds.
    ConditionList conditions;

    // The conditions evaluated now.
    bool ShouldBeVisible() { return conditions.Evaluate(); }
};

using ConditionalSubUIList = std::vector<engine::ComponentHandle<ConditionalSubUI>>;

struct ConditionalSubUIHelper {
    // In list order: the element's object is switched on exactly when its conditions hold, and
    // an element that is then active in the hierarchy gets OnShow.
    static void HandleOnShow(const ConditionalSubUIList& list);
    // In list order: every element gets OnHide, also one that was hidden, and its object is then
    // switched on exactly when its conditions hold at that moment.
    static void HandleOnHide(const ConditionalSubUIList& list);
};
