/*
 * Packs the text's settings and its rectangle's screen bounds into a run, made afresh for each
 * draw.
 */
#include "engine/ui/text.h"

#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

TextRun Text::MakeRun() const {
    TextRun run;
    run.text = text;
    // A mirrored object still gets a positive size: 24 at a vertical scale of -2 gives 48.
    run.size = fontSize * std::fabs(GetObject().Scale().y);
    run.color = color;
    run.face = face;
    run.bold = bold;
    run.horizontalAlign = horizontalAlign;
    run.verticalAlign = verticalAlign;
    run.wrap = wrap;
    run.rich = IsRich();
    if (const RectTransform* rect = GetRectTransform()) run.box = rect->WorldRect();
    return run;
}

void Text::Draw(DrawList& list) const {
    if (text.empty() || color.a == 0 || GetRectTransform() == nullptr) return;
    list.AddText(MakeRun());
}

}  // namespace engine
