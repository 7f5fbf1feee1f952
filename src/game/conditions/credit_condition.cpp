#include "game/conditions/credit_condition.h"

#include "game/conditions/credits_balance.h"
#include "script/comparators.h"

ScriptClassDefinition CreditCondition::Definition() {
    return {"10FFDDFA-84F1-411A-9BC2-30235F257F29", "Currencies/Credit Condition", "CreditCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::Double}}};
}

bool CreditCondition::Evaluate() {
    const ICreditsBalance* balance = ICreditsBalance::Instance();
    if (!balance) return false;
    return NumericComparatorExtension::eval(comp, balance->Credits(), value);
}

void CreditCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void CreditCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadDouble();
}
