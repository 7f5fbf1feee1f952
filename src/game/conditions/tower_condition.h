#pragma once
// Tests the current tower: whether it is a given tower, or how many of its floors are built.

#include <cstdint>
#include <memory>

#include "game/balancing/tower_balancing.h"
#include "script/icondition.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class TowerCondition : public ICondition {
public:
    enum class Types : std::int32_t { FloorCount = 0, CurrentTower = 1 };

    std::int32_t type = 0;      // Types
    std::int32_t comp = 0;      // NumericComparator, for FloorCount
    std::int32_t boolcomp = 0;  // BooleanComparator, for CurrentTower
    std::int32_t intValue = 0;
    // A tower balancing asset, loaded when evaluated.
    ObjectReference towerBalancing;

    static ScriptClassDefinition Definition();

    // False outside a tower and for any other type. CurrentTower is also false when the reference
    // does not load as a tower balancing (a version 1 payload has none).
    bool Evaluate() override;
    // Payload version 2: int32 type, comp, boolcomp, intValue, reference towerBalancing. Version 1
    // is type, comp, intValue.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;

private:
    const TowerBalancing* NamedTower();

    // The reference is resolved once: a condition is evaluated every frame, and a reference that
    // does not load would otherwise be looked up on disk each time.
    bool resolved_ = false;
    std::shared_ptr<const TowerBalancing> named_;
};
