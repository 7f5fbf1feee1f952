#pragma once
// The builder calls the shop's and the inventory's templates share, on top of the UI kit.

#include <string>

#include "engine/ui/text.h"
#include "ui/framework/ui_kit.h"

class AbstractScreenController;
class SimpleButton;

namespace ShopKit {

// A text shown as written (numbers, times, store prices), centred on its box.
engine::Text* PlainText(const UiKit& kit, engine::Object* parent, engine::Rect box, float size, engine::Color color);
// A filled rounded badge standing for an item's or a product's picture.
engine::Image* Badge(const UiKit& kit, engine::Object* parent, engine::Rect box, engine::Color color);

struct ModalParts {
    engine::Object* panel = nullptr;
    SimpleButton* outside = nullptr;  // taps beside the panel
};
// Makes `root` a modal screen of a panel of `size`, with a surface beside the panel registered
// under `outsideId`.
ModalParts Modal(const UiKit& kit, engine::Object& root, engine::Vec2 size, const char* outsideId);

// The controller of the screen `object` sits in, or null when it sits in none.
AbstractScreenController* ControllerOf(const engine::Object& object);

}  // namespace ShopKit
