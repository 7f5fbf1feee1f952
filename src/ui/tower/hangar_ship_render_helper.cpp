/*
 * Gives a ship camera a texture to draw into and shows that texture in a UI image. OnStart sizes
 * and creates it, OnUpdate retries the wiring until a camera is there, and OnDestroy detaches the
 * camera. This object owns the texture; the camera merely points at it.
 */
#include "ui/tower/hangar_ship_render_helper.h"

#include "engine/render/display_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

#include <cmath>
#include <limits>
#include <string>

Logger HangarShipRenderHelper::log("HangarShipRenderHelper");

void HangarShipRenderHelper::OnStart() {
    engine::Image* shown = image.Get();
    const engine::RectTransform* rect = shown != nullptr ? shown->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        log.Error("No image to show the ship in on " + GetObject().Name());
        return;
    }
    const engine::Vec2 size = rect->Size();
    const int width = engine::Display().screenWidth;
    // A rectangle of no width has no proportions: its height would be infinite or not a number.
    const double height = std::abs(size.x) > 0 ? std::trunc(std::abs(size.y) / std::abs(size.x) * width) : 0;
    // Written as a negated test so that a height that is not a number fails too; the upper bound
    // keeps the cast to int defined. An image of 400 x 200 on a screen 1080 wide gives 540.
    if (!(height >= 1) || height > std::numeric_limits<int>::max()) {
        log.Error("Ship image of " + std::to_string(size.x) + " x " + std::to_string(size.y) + " on " + GetObject().Name() +
                  " cannot be rendered");
        return;
    }
    std::string error;
    const std::string name = "HangarShip_" + std::to_string(Id());
    renderTexture = engine::RenderTexture::Create(name, width, static_cast<int>(height), &error);
    if (renderTexture == nullptr) {
        log.Error("No render texture for " + GetObject().Name() + ": " + error);
        return;
    }
    WireCamera();
    shown->sprite = engine::Sprite::FromTexture(name, renderTexture->Texture());
}

void HangarShipRenderHelper::OnUpdate(double) {
    if (!cameraSet) WireCamera();
}

void HangarShipRenderHelper::WireCamera() {
    engine::UiCamera* camera = shipCamera.Get();
    if (camera == nullptr || renderTexture == nullptr) return;
    camera->targetTexture = renderTexture.get();
    cameraSet = true;
}

void HangarShipRenderHelper::OnDestroy() {
    // The texture goes away with this object, so the camera must let go of it first. A camera
    // since pointed at another texture is left alone.
    if (engine::UiCamera* camera = shipCamera.Get(); camera != nullptr && camera->targetTexture == renderTexture.get())
        camera->targetTexture = nullptr;
}
