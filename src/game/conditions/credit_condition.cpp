/*
 * A script condition that passes the live balance and the stored amount to the numeric comparator,
 * and saves its fields in a versioned payload.
 */
#include "game/conditions/credit_condition.h"

#include "game/economy/currency_manager.h"
#include "script/comparators.h"

ScriptClassDefinition CreditCondition::Definition() {
    return {"10FFDDFA-84F1-411A-9BC2-30235F257F29", "Currencies/Credit Condition", "CreditCondition", 1,
            {{"comp", ScriptFieldType::Int32}, {"value", ScriptFieldType::Double}}};
}

bool CreditCondition::Evaluate() {
    // The balance is the left operand: with 500 credits and a value of 200, the comparator gets
    // 500, then 200.
    return NumericComparatorExtension::eval(comp, CurrencyManager::Instance().Credits(), value);
}

void CreditCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(comp);
    stream.Write(value);
}

void CreditCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // Any version but 1 leaves both fields untouched.
    if (stream.Failed() || version != 1) return;
    comp = stream.ReadInt();
    value = stream.ReadDouble();
}
