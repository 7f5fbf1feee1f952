#pragma once
// Snaps an element's right or left edge to the main canvas's edge (panels that must touch the
// screen's side whatever its aspect). A request aligns on the second frame after it, once the
// layout has settled; requests in between restart the count.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"

class ScreenAllignedUI : public engine::Component {
public:
    enum class Type { Right = 0, Left = 1 };

    // Set by the template's builder.
    Type type = Type::Right;

    void Allign() { dirtyCounter = 2; }
    int DirtyCounter() const { return dirtyCounter; }

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;

private:
    void AlignNow();

    static Logger logger;

    engine::ComponentHandle<engine::RectTransform> rectTransform;
    int dirtyCounter = 0;
};
