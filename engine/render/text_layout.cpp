/*
 * Lays a text run out in pixels: box and font sizes are multiplied by the scale, and the result is
 * fragments, link areas and bounds. LayoutBuilder works in fixed stages, each reading what the one
 * before left. CollectGlyphs turns the text into a flat glyph list with style indices, BreakLines
 * groups the glyphs into atoms and cuts lines as index ranges, and Place measures those lines,
 * aligns them and emits one fragment per stretch of equal style.
 */
#include "engine/render/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/rich_text.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

// Everything that makes two glyphs belong to different fragments, plus the font to measure them
// with. link is part of it, so a link's edge splits a fragment even where the look stays the same.
struct Style {
    FontFace face;
    bool bold;
    int pixelSize;
    Color color;
    int link;
    TTF_Font* font;

    bool SameAs(const Style& o) const {
        return face == o.face && bold == o.bold && pixelSize == o.pixelSize && color == o.color && link == o.link;
    }
};

struct Glyph {
    // style indexes LayoutBuilder::styles_.
    char32_t codePoint;
    int style;
};

// A piece that is never split across lines unless it alone is wider than the box: a word with the
// spaces after it, or a single ideograph with any closing punctuation that must not begin a line.
struct Atom {
    // All positions index the glyph list, with ends exclusive. "Hi, all" gives one atom with begin
    // 0, end 3 and trailingEnd 4, and another with 4, 7 and 7.
    int begin = 0;
    int end = 0;          // past the last non-space glyph
    int trailingEnd = 0;  // past the spaces after it
    bool hardBreak = false;
};

struct Line {
    int begin = 0;
    int end = 0;
};

// The plain and the ideographic space. A no-break space is not among them, so it holds its
// neighbours together.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Scripts written without spaces between words break between any two characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables lie outside these ranges, so Korean text breaks at its spaces.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool MustNotBeginLine(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
        case U'」': case U'』': case U'）': case U'】': case U'〉': case U'》': case U'ー': case U'・':
        case U'ッ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ': case U'ャ': case U'ュ': case U'ョ':
            return true;
        default:
            return false;
    }
}

// Good for a single Build, since that moves the layout out and the working lists are never
// cleared.
class LayoutBuilder {
public:
    LayoutBuilder(FontLibrary& fonts, const TextRun& run, float scale) : fonts_(fonts), run_(run), scale_(scale) {}

    TextLayout Build() {
        const RichText rich = run_.rich ? RichText::Parse(run_.text) : RichText::Plain(run_.text);
        layout_.linkIds = rich.linkIds;
        // Found even if no glyph uses it, because Place takes the height of empty lines from it.
        baseStyle_ = StyleIndex(run_.face, run_.bold, PixelSize(run_.size), run_.color, -1);
        CollectGlyphs(rich);
        BreakLines();
        Place();
        return std::move(layout_);
    }

private:
    // At least 1, so that a small size at a small scale never asks for a font of 0 pixels.
    int PixelSize(float size) const { return std::max(1, static_cast<int>(std::lround(size * scale_))); }

    // -1 when no font of the face (nor Sans in its place) can be opened.
    int StyleIndex(FontFace face, bool bold, int pixelSize, Color color, int link) {
        TTF_Font* font = fonts_.Get(face, bold, pixelSize);
        // The style records Sans as its face after this fallback, so these glyphs share a style,
        // and a fragment, with real Sans glyphs beside them.
        if (!font && face != FontFace::Sans) {
            face = FontFace::Sans;
            font = fonts_.Get(face, bold, pixelSize);
        }
        if (!font) return -1;
        const Style style{face, bold, pixelSize, color, link, font};
        // Reusing the index of an equal style lets Width and PlaceFragments find stretches of one
        // style by comparing integers.
        for (std::size_t i = 0; i < styles_.size(); ++i)
            if (styles_[i].SameAs(style)) return static_cast<int>(i);
        styles_.push_back(style);
        return static_cast<int>(styles_.size()) - 1;
    }

    void CollectGlyphs(const RichText& rich) {
        for (const RichSpan& span : rich.spans) {
            const bool bold = run_.bold || span.bold;
            const int pixelSize = PixelSize(span.size.value_or(run_.size));
            const Color color = span.color.value_or(run_.color);
            // Starts again at the run's face for each span, so spaces at the head of a span do not
            // take the face of the span before.
            FontFace face = run_.face;
            for (char32_t c : DecodeUtf8(span.text)) {
                if (c == U'\r') continue;
                if (c == U'\t') c = U' ';
                if (c < U' ' && c != U'\n') continue;  // other control characters have no glyph
                // Spaces and breaks keep the face before them so that they do not split fragments.
                if (c != U'\n' && !IsSpace(c)) face = fonts_.FaceFor(run_.face, c);
                const int style = StyleIndex(face, bold, pixelSize, color, span.link);
                if (style < 0) {
                    // The glyph is dropped but layout goes on, so the caller gets what could be
                    // set together with this flag.
                    layout_.missingFonts = true;
                    continue;
                }
                glyphs_.push_back({c, style});
            }
        }
    }

    std::vector<Atom> Atoms() const {
        std::vector<Atom> atoms;
        const int count = static_cast<int>(glyphs_.size());
        int i = 0;
        while (i < count) {
            Atom atom;
            atom.begin = i;
            const char32_t first = glyphs_[i].codePoint;
            if (first == U'\n') {
                atom.hardBreak = true;
                // The break is an atom of its own and takes up its glyph, so it never becomes part
                // of a line's text.
                atom.end = atom.trailingEnd = ++i;
                atoms.push_back(atom);
                continue;
            }
            // The ideographic space lies inside the BreaksAnywhere ranges, hence the second test;
            // it must be treated as trailing space.
            if (BreaksAnywhere(first) && !IsSpace(first)) {
                ++i;
                while (i < count && MustNotBeginLine(glyphs_[i].codePoint)) ++i;
            } else {
                while (i < count) {
                    const char32_t c = glyphs_[i].codePoint;
                    // Ends a word before an ideograph but not before punctuation that must not
                    // begin a line, so "OK。" stays whole. The test on i lets the first glyph
                    // through.
                    if (c == U'\n' || IsSpace(c) || (i > atom.begin && BreaksAnywhere(c) && !MustNotBeginLine(c))) break;
                    ++i;
                }
            }
            // An atom that starts with a space has end equal to begin. This happens at the start
            // of the text or after a break, and the loop below still moves on past the spaces.
            atom.end = i;
            while (i < count && IsSpace(glyphs_[i].codePoint)) ++i;
            atom.trailingEnd = i;
            atoms.push_back(atom);
        }
        return atoms;
    }

    // The width of glyphs [begin, end) set in their styles.
    float Width(int begin, int end) const {
        // Each stretch of one style is measured as a whole string rather than glyph by glyph, so
        // kerning inside it counts.
        float width = 0;
        int i = begin;
        while (i < end) {
            const int style = glyphs_[i].style;
            std::string text;
            while (i < end && glyphs_[i].style == style) AppendUtf8(text, glyphs_[i++].codePoint);
            int w = 0, h = 0;
            // A stretch that cannot be measured adds no width.
            if (TTF_SizeUTF8(styles_[style].font, text.c_str(), &w, &h) == 0) width += static_cast<float>(w);
        }
        return width;
    }

    void BreakLines() {
        if (glyphs_.empty()) return;
        // With infinite width no line is ever too long, so only hard breaks end lines.
        const float maxWidth = run_.wrap && run_.box.w > 0 ? run_.box.w * scale_ : std::numeric_limits<float>::infinity();
        bool open = false;  // the current line holds at least one atom
        Line line;
        int next = 0;       // where the next line begins
        for (const Atom& atom : Atoms()) {
            if (atom.hardBreak) {
                // If no atom came since the last break, the line is empty and sits at next:
                // "a\n\nb" gives three lines, the middle one empty.
                lines_.push_back(open ? line : Line{next, next});
                open = false;
                next = atom.trailingEnd;
                continue;
            }
            // Measured up to end and not trailingEnd, so spaces after a word never push it to the
            // next line. After a wrap the new line starts at the atom, which leaves those spaces
            // out of both lines.
            if (open && Width(line.begin, atom.end) > maxWidth) {
                lines_.push_back(line);
                open = false;
            }
            if (!open) {
                int begin = atom.begin;
                // A piece wider than the box on its own is cut between characters.
                while (Width(begin, atom.end) > maxWidth && atom.end - begin > 1) {
                    // Starts one past begin, so each cut takes at least one glyph and the loop
                    // ends even in a box narrower than a character. Where three glyphs fit, a word
                    // of seven becomes 3, 3 and 1, and the last piece stays open for the text that
                    // follows.
                    int cut = begin + 1;
                    while (cut < atom.end && Width(begin, cut + 1) <= maxWidth) ++cut;
                    lines_.push_back({begin, cut});
                    begin = cut;
                }
                line = {begin, atom.end};
                open = true;
            } else {
                line.end = atom.end;
            }
            next = atom.trailingEnd;
        }
        // Closes the last line. Text that ends in a line break gets an empty line here, so "ab\n"
        // counts as two lines.
        lines_.push_back(open ? line : Line{next, next});
    }

    void Place() {
        const int count = static_cast<int>(lines_.size());
        // A run without glyphs leaves the layout without fragments or lines.
        if (count == 0) return;
        std::vector<float> heights(count), ascents(count), widths(count);
        // The total height must be known before any line can be placed, hence one loop to measure
        // and another to place.
        float total = 0;
        for (int l = 0; l < count; ++l) {
            float height = 0, ascent = 0;
            const auto measure = [&](int style) {
                // The tallest style sets the height of the line, and the largest ascent sets its
                // baseline.
                height = std::max(height, static_cast<float>(TTF_FontLineSkip(styles_[style].font)));
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(styles_[style].font)));
            };
            if (lines_[l].begin == lines_[l].end) {
                if (baseStyle_ >= 0) measure(baseStyle_);
            }
            for (int i = lines_[l].begin; i < lines_[l].end; ++i) measure(glyphs_[i].style);
            heights[l] = height;
            ascents[l] = ascent;
            widths[l] = Width(lines_[l].begin, lines_[l].end);
            total += height;
        }

        const Rect box{run_.box.x * scale_, run_.box.y * scale_, run_.box.w * scale_, run_.box.h * scale_};
        const float verticalShare = run_.verticalAlign == VerticalAlign::Top ? 0.0f
                                    : run_.verticalAlign == VerticalAlign::Middle ? 0.5f : 1.0f;
        const float horizontalShare = run_.horizontalAlign == HorizontalAlign::Left ? 0.0f
                                      : run_.horizontalAlign == HorizontalAlign::Center ? 0.5f : 1.0f;
        // The share is the part of the free space left above the text: in a box 100 high, 40 of
        // text aligned to the middle starts 30 down. Text taller than the box gets a negative
        // space and sticks out on both sides when centred.
        float top = box.y + (box.h - total) * verticalShare;
        bool first = true;
        for (int l = 0; l < count; ++l) {
            const float left = box.x + (box.w - widths[l]) * horizontalShare;
            const Rect lineRect{left, top, widths[l], heights[l]};
            // The first line replaces the bounds, so the rect they started with has no part in the
            // union.
            layout_.bounds = first ? lineRect : layout_.bounds.Union(lineRect);
            first = false;
            PlaceFragments(lines_[l], l, lineRect, ascents[l]);
            top += heights[l];
        }
        layout_.lineCount = count;
    }

    void PlaceFragments(const Line& line, int lineIndex, const Rect& lineRect, float lineAscent) {
        float x = lineRect.x;
        int i = line.begin;
        while (i < line.end) {
            const int styleIndex = glyphs_[i].style;
            const int begin = i;
            while (i < line.end && glyphs_[i].style == styleIndex) ++i;
            const Style& style = styles_[styleIndex];
            const float width = Width(begin, i);
            TextFragment fragment;
            for (int k = begin; k < i; ++k) AppendUtf8(fragment.text, glyphs_[k].codePoint);
            fragment.face = style.face;
            fragment.bold = style.bold;
            fragment.pixelSize = style.pixelSize;
            fragment.color = style.color;
            fragment.link = style.link;
            fragment.line = lineIndex;
            const float ascent = static_cast<float>(TTF_FontAscent(style.font));
            // Puts all styles of a line on one baseline: with a line ascent of 32, a fragment
            // whose ascent is 20 starts 12 pixels below the top of the line.
            fragment.rect = {x, lineRect.y + lineAscent - ascent, width, static_cast<float>(TTF_FontHeight(style.font))};
            // The area takes the full height of the line, so small text in a tall line can be
            // clicked over that whole height.
            if (style.link >= 0) AddLinkArea(style.link, {x, lineRect.y, width, lineRect.h});
            layout_.fragments.push_back(std::move(fragment));
            x += width;
        }
    }

    void AddLinkArea(int link, const Rect& rect) {
        // Looking at the last area is enough, because fragments arrive from left to right and line
        // by line. A link that wraps gets one area per line, as the y values differ.
        auto& areas = layout_.linkAreas;
        // Pieces of one link on one line (split by a style change inside it) form one area.
        if (!areas.empty() && areas.back().link == link && areas.back().rect.y == rect.y &&
            std::abs(areas.back().rect.Right() - rect.x) < 0.5f) {
            areas.back().rect = areas.back().rect.Union(rect);
            return;
        }
        areas.push_back({link, rect});
    }

    FontLibrary& fonts_;
    // Held by reference, so the run must outlive the builder; Layout uses the builder up within
    // one expression.
    const TextRun& run_;
    const float scale_;
    TextLayout layout_;
    std::vector<Style> styles_;
    // Atoms and lines are ranges of indices into this list, so it must not change once BreakLines
    // has begun.
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    int baseStyle_ = -1;
};

}  // namespace

int TextLayout::LinkAt(Vec2 point) const {
    // The first area that holds the point wins, in the order the areas were placed.
    for (const LinkArea& area : linkAreas)
        if (area.rect.Contains(point)) return area.link;
    return -1;
}

TextLayout TextLayouter::Layout(const TextRun& run, float scale) { return LayoutBuilder(fonts_, run, scale).Build(); }

Vec2 TextLayouter::Measure(const TextRun& run) {
    // Runs the complete layout and keeps only the size of its bounds, so it costs as much as
    // Layout.
    const Rect bounds = Layout(run).bounds;
    return {bounds.w, bounds.h};
}

}  // namespace engine
