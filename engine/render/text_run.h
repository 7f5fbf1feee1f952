#pragma once
// What a draw list needs to know to draw one piece of text: the UTF-8 text, which typeface and
// size, the colour and the box it sits in. Measuring and line breaking happen in TextLayouter.

#include <string>

#include "engine/render/color.h"
#include "engine/system/geometry.h"

namespace engine {

// The typefaces the engine ships with. `Sans` covers Latin and Cyrillic; the two others also hold
// the Japanese or Korean forms of the shared ideographs, so a language picks its face and a
// character missing from it falls back to the first face that has it.
enum class FontFace { Sans, Japanese, Korean };

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextRun {
    std::string text;  // UTF-8; with `rich`, may hold the markup of RichText
    float size = 24;   // the font's pixel size in screen units
    Color color = colors::White;
    FontFace face = FontFace::Sans;
    // The text is aligned inside the box. A width of 0 means no width limit (no wrapping, and the
    // horizontal alignment is about box.x); a height of 0 aligns vertically about box.y.
    Rect box{};
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;   // break lines at the box's width
    bool rich = false;  // interpret <b>, <color=#rrggbb>, <size=N> and <link="id"> markup
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine
