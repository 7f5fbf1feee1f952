#pragma once
// A plain text set in the object's rectangle: what it holds is shown as written, markup
// included. The rich-text label (rich_text_label.h) interprets markup instead.

#include "engine/render/text_run.h"
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    float fontSize = 24;
    FontFace face = FontFace::Sans;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;

    // The run this text draws now: in the bounds of its rectangle on the screen, the font size
    // scaled with the object's vertical scale.
    TextRun MakeRun() const;

    void Draw(DrawList& list) const override;

protected:
    virtual bool IsRich() const { return false; }
};

}  // namespace engine
