#pragma once
// Shows a ship camera's picture in an image of the hangar screen: when it starts it makes a
// texture as wide as the screen in pixels and as tall as the image's proportions ask, points the
// camera at it and puts it in the image. A camera set later is pointed at the texture by the next
// frame.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_camera.h"
#include "foundation/logger.h"

#include <memory>

class HangarShipRenderHelper : public engine::Component {
public:
    static Logger log;

    // Set by the template.
    engine::ComponentHandle<engine::UiCamera> shipCamera;
    engine::ComponentHandle<engine::Image> image;

    // Null until started, and when the image has no width to take proportions from.
    const engine::RenderTexture* RenderTexture() const { return renderTexture.get(); }
    bool CameraSet() const { return cameraSet; }

protected:
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void WireCamera();

    std::unique_ptr<engine::RenderTexture> renderTexture;
    bool cameraSet = false;
};
