#pragma once
// Where each piece of a text run goes: markup resolved, faces picked per character, lines broken
// inside the box and aligned. The renderers draw the fragments; the UI measures text and finds
// the link under a pointer with the same layout, so what is hit is what is drawn.
//
//   TextLayouter layouter;
//   TextLayout layout = layouter.Layout(run);
//   int link = layout.LinkAt(pointer);          // -1 when no link is there
//   if (link >= 0) OpenUrl(layout.linkIds[link]);

#include <string>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/system/geometry.h"
#include "engine/render/text_run.h"

namespace engine {

// A piece of one line in one style: drawn with one call.
struct TextFragment {
    std::string text;  // UTF-8, no line breaks
    FontFace face = FontFace::Sans;
    bool bold = false;
    int pixelSize = 0;
    Color color;
    Rect rect;  // the font's full height, so fragments of one line share a baseline
    int link = -1;
    int line = 0;  // counted from 0 at the top
};

struct LinkArea {
    int link = -1;
    Rect rect;  // the linked text on one line, the line's full height
};

struct TextLayout {
    std::vector<TextFragment> fragments;
    std::vector<std::string> linkIds;  // indexed by TextFragment::link and LinkArea::link
    std::vector<LinkArea> linkAreas;
    Rect bounds;  // of all lines; empty when there is nothing to show
    int lineCount = 0;
    bool missingFonts = false;  // some text was left out because no font could be opened

    // The index of the link under `point`, or -1.
    int LinkAt(Vec2 point) const;
};

class TextLayouter {
public:
    explicit TextLayouter(FontLibrary& fonts = Fonts()) : fonts_(fonts) {}

    // Lays out `run` with every length (box, sizes) multiplied by `scale`, so that a renderer
    // with more pixels per screen unit sets the text at its own size. Scale 1 gives screen units.
    TextLayout Layout(const TextRun& run, float scale = 1);

    // The size the run's lines take, in screen units.
    Vec2 Measure(const TextRun& run);

private:
    FontLibrary& fonts_;
};

}  // namespace engine
