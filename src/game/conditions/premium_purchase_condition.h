#pragma once
// Tests whether the player owns a non-consumable premium product (or one that replaces it).

#include <cstdint>
#include <vector>

#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

struct PremiumPurchaseConfig;

class PremiumPurchaseCondition : public ICondition {
public:
    enum class Type : std::int32_t { BoughtNonConsumable = 0 };

    std::int32_t type = 0;  // Type
    std::int32_t comp = 0;  // BooleanComparator
    // Premium product configs by reference, resolved through the premium shop's lookup of its
    // products each time the condition is evaluated; only the first one is tested.
    std::vector<ObjectReference> purchases;

    static ScriptClassDefinition Definition();

    // BoughtNonConsumable compares whether the first product was bought, or one that replaces it;
    // an empty list, a first entry that names no product the shop knows, or no shop compare
    // "not bought". Any other type compares false.
    bool Evaluate() override;
    // Payload version 1: int32 type, int32 count, count references, int32 comp.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;

private:
    const PremiumPurchaseConfig* FirstProduct() const;
};
