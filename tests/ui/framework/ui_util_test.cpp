#include "ui/framework/ui_util.h"

#include "engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;
using uitest::ExpectNear;

class UiUtilTest : public uitest::UiFixture {};

// A dock of one floor gives its world position; the ship layer, placed and scaled elsewhere, needs
// that point in its own units to put the ship on the dock.
TEST_F(UiUtilTest, AWorldPositionLandsOnTheSameScreenPointInTheTargetsUnits) {
    engine::Object* floor = MakeBox("Floor", canvas, {40, 300, 200, 80});
    engine::Object* dock = MakeBox("Dock", floor, {150, 20, 10, 10});
    engine::Object* shipLayer = MakeBox("Ships", canvas, {20, 100, 400, 600});
    shipLayer->SetLocalScale({2, 2});
    auto& layer = *shipLayer->GetComponent<engine::RectTransform>();

    const Vec2 dockWorld = dock->GetComponent<engine::RectTransform>()->WorldPosition();
    ExpectNear(dockWorld, {190, 320});
    const Vec2 local = UiUtil::ConvertParents(layer, dockWorld);
    // The layer's pivot sits at (20, 100) and one of its units covers two screen pixels.
    ExpectNear(local, {85, 110});
    ExpectNear(layer.LocalToScreen(local), dockWorld);
}

TEST_F(UiUtilTest, ATargetFlattenedToNothingAnswersItsOrigin) {
    engine::Object* layer = MakeBox("Ships", canvas, {20, 100, 400, 600});
    layer->SetLocalScale({0, 1});
    ExpectNear(UiUtil::ConvertParents(*layer->GetComponent<engine::RectTransform>(), {190, 320}), {0, 0});
}

}  // namespace
