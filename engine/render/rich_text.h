#pragma once
// The markup of the game's labels, reduced to styled spans:
//   <b>bold</b>   <color=#rrggbb>tinted</color> (also #rrggbbaa)   <size=N>N units tall</size>
//   <link="id">clickable</link>
// Tags nest; a closing tag ends the innermost open tag of its name. Values may be written with or
// without double or single quotes. Anything that is not one of these tags, including a tag with a
// bad value, stays in the text as written; a closing tag with nothing open is dropped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct RichSpan {
    std::string text;  // UTF-8, markup removed
    bool bold = false;
    std::optional<Color> color;  // none: the run's colour
    std::optional<float> size;   // none: the run's size
    int link = -1;               // index into RichText::linkIds, or -1

    friend bool operator==(const RichSpan&, const RichSpan&) = default;
};

struct RichText {
    std::vector<RichSpan> spans;       // in text order; neighbours differ in style
    std::vector<std::string> linkIds;  // one per <link> tag, in the order the tags open

    static RichText Parse(std::string_view markup);
    // A single span holding the text as it is, for text without markup.
    static RichText Plain(std::string_view text);

    std::string PlainText() const;
};

}  // namespace engine
