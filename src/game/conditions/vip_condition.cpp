/*
 * Passes the installed VIP status through the comparator in boolcomp; the stored payload is a
 * version followed by that comparator.
 */
#include "game/conditions/vip_condition.h"

#include "game/conditions/vip_status.h"
#include "script/comparators.h"

ScriptClassDefinition VipCondition::Definition() {
    return {"5B5D3A97-9604-4EA3-A385-4D87BC3B7392", "VIP Condition", "VipCondition", 1,
            {{"boolcomp", ScriptFieldType::Int32}}};
}

bool VipCondition::Evaluate() {
    const IVipStatus* vip = IVipStatus::Instance();
    // Returns before the comparator runs, so without a status the result is false whatever
    // boolcomp holds.
    if (!vip) return false;
    return BooleanComparatorExtension::eval(boolcomp, vip->GetVipMemberStatus());
}

void VipCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(boolcomp);
}

void VipCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    boolcomp = stream.ReadInt();
}
