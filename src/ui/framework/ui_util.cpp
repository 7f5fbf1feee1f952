/*
 * Wraps the engine's screen-to-local conversion, answering {0, 0} where it yields no point.
 */
#include "ui/framework/ui_util.h"

engine::Vec2 UiUtil::ConvertParents(const engine::RectTransform& target, engine::Vec2 worldPosition) {
    return target.ScreenToLocal(worldPosition).value_or(engine::Vec2{});
}
