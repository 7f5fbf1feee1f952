#pragma once
// Scrolls a view with the arrow keys held: down adds `speed` normalized units per second to the
// view's vertical position, up (when down is not held) takes them away. The keys belong to this
// component: the view's own arrow-key scrolling is kept off, so a key never moves the view twice.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/scroll_view.h"

class ArrowScroll : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<engine::ScrollView> scrollRect;
    float speed = 0;

protected:
    void OnUpdate(double deltaSeconds) override;
};
