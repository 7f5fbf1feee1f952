#pragma once
// A background part that drifts with the tower column as the player scrolls: each frame its
// vertical place is the column's vertical place times `factor`, so with a factor below 1 it moves
// slower than the floors and seems farther away. Its horizontal place stays as it is.
//
//   Parallax* drift = planet->AddComponent<Parallax>();
//   drift->reference.type = ParallaxReference::ReferenceType::StationContext;  // the tower's column
//   drift->factor = 0.1f;

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "foundation/sanity_check_logger.h"
#include "ui/framework/parallax_reference.h"

class Parallax final : public engine::Component {
public:
    // Set by the template's builder.
    ParallaxReference reference;
    float factor = 0;

    // The reference's own check, reported for this component.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    // Fetched once there is one to follow; a column that is gone is fetched again.
    engine::ComponentHandle<engine::RectTransform> followed;
};
