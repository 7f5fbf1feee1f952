#pragma once
// Makes a canvas's rectangle findable by its role, for widgets that align to the screen's edges
// or fly effects across it. One component per role at a time: a second one of the same role logs
// an error and stays unregistered while the first keeps serving.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "foundation/logger.h"

#include <string_view>

class CanvasReference : public engine::Component {
public:
    enum class Type { MainCanvas = 0, DebugCanvas = 1 };
    static constexpr int TypeCount = 2;

    // Set by the scene's builder before the component is created.
    Type type = Type::MainCanvas;

    // The live component registered for the role, or null.
    static CanvasReference* GetReference(Type type);
    // The rectangle of the component's own object; null when it has none.
    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }

    static std::string_view TypeName(Type type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static engine::ComponentHandle<CanvasReference>& Slot(Type type);
    static Logger logger;

    engine::ComponentHandle<engine::RectTransform> rectTransform;
};
