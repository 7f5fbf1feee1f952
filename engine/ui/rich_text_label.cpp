/*
 * Answers link queries by laying the text out afresh each time, so the result follows the current
 * text, font and rectangle.
 */
#include "engine/ui/rich_text_label.h"

#include "engine/render/text_layout.h"

namespace engine {

std::optional<std::string> RichTextLabel::LinkAt(Vec2 screenPoint) const {
    if (text.empty() || GetRectTransform() == nullptr) return std::nullopt;
    TextLayouter layouter;
    const TextLayout layout = layouter.Layout(MakeRun());
    const int link = layout.LinkAt(screenPoint);
    // A negative index means no link.
    if (link < 0 || link >= static_cast<int>(layout.linkIds.size())) return std::nullopt;
    return layout.linkIds[static_cast<std::size_t>(link)];
}

}  // namespace engine
