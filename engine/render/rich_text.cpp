/*
 * Turns label markup into a flat list of styled spans in one pass from left to right. Parser::Run
 * collects plain characters in pending_, while ReadTag recognises the shape of a tag and Apply
 * decides whether its name and value count. Each style has its own stack, whose top is the value
 * in force. Flush turns the pending text into a span with those tops, so it has to run before any
 * stack changes.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

// The views point into the markup being parsed, so a Tag must not outlive that text.
struct Tag {
    bool closing = false;
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
    std::size_t length = 0;  // of the whole tag, '<' to '>'
};

std::string_view Unquote(std::string_view value) {
    // The size check keeps a lone quote as it is: it is its own front and back, and size() - 2
    // would wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Reads "<name>", "</name>" or "<name=value>" at the start of `text`.
std::optional<Tag> ReadTag(std::string_view text) {
    // The shortest tag has three characters, such as <b>.
    if (text.size() < 3 || text[0] != '<') return std::nullopt;
    // A quoted value may hold '>'; find the end outside quotes.
    char quote = 0;
    std::size_t end = std::string_view::npos;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            end = i;
            break;
        } else if (c == '<' || c == '\n') {
            // A second '<' or a line break outside quotes means the first '<' was ordinary text,
            // as in "a < b <b>c</b>", where the later tag is still found.
            return std::nullopt;
        }
    }
    if (end == std::string_view::npos) return std::nullopt;
    Tag tag;
    tag.length = end + 1;
    // For <color=#ff0000> end is 14, so length is 15 and the body is the 13 characters between the
    // brackets.
    std::string_view body = text.substr(1, end - 1);
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Split at the first '=' only, so <link="a=b"> keeps a=b as its value.
    const auto equals = body.find('=');
    if (equals != std::string_view::npos) {
        tag.name = body.substr(0, equals);
        tag.value = Unquote(body.substr(equals + 1));
        tag.hasValue = true;
    } else {
        tag.name = body;
    }
    if (tag.name.empty() || (tag.closing && tag.hasValue)) return std::nullopt;
    return tag;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value: "12px" stops at the p and is refused, as are 0,
    // negative sizes and nan.
    if (error != std::errc() || end != value.data() + value.size() || !(size > 0)) return std::nullopt;
    return size;
}

class Parser {
public:
    RichText Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                if (const auto tag = ReadTag(markup.substr(i)); tag && Apply(*tag)) {
                    i += tag->length;
                    continue;
                }
            }
            // A refused tag gives up only its '<' here; the scan goes on with the next character.
            // In <i><b>x</b></i> the <i> stays as text and the <b> inside it still works.
            pending_ += markup[i];
            ++i;
        }
        Flush();
        // Moves the result out, so a Parser serves one Run. Tags still open at the end simply
        // reach to the end of the text.
        return std::move(result_);
    }

private:
    // True when the tag was one of ours and has been taken out of the text. Text before a style
    // change belongs to the style that was in force, hence the Flush before each change.
    bool Apply(const Tag& tag) {
        if (tag.name == "b") {
            if (tag.hasValue) return false;
            Flush();
            if (!tag.closing) bold_.push_back(true);
            else if (!bold_.empty()) bold_.pop_back();
            return true;
        }
        if (tag.name == "color") {
            if (tag.closing) return Close(colors_);
            const auto color = tag.hasValue ? Color::ParseHex(tag.value) : std::nullopt;
            // Checked before Flush and the push, so a refused tag leaves the parser's state
            // untouched.
            if (!color) return false;
            Flush();
            colors_.push_back(*color);
            return true;
        }
        if (tag.name == "size") {
            if (tag.closing) return Close(sizes_);
            const auto size = tag.hasValue ? ParseSize(tag.value) : std::nullopt;
            if (!size) return false;
            Flush();
            sizes_.push_back(*size);
            return true;
        }
        if (tag.name == "link") {
            if (tag.closing) return Close(links_);
            if (!tag.hasValue) return false;
            Flush();
            result_.linkIds.emplace_back(tag.value);
            // The span's link is the index of the id just added: 0 for the first link, 1 for the
            // second. The same id opened twice gets two entries.
            links_.push_back(static_cast<int>(result_.linkIds.size()) - 1);
            return true;
        }
        return false;
    }

    template <class T>
    bool Close(std::vector<T>& stack) {
        Flush();
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    void Flush() {
        if (pending_.empty()) return;
        RichSpan span;
        span.text = std::move(pending_);
        // A moved-from string holds an unspecified value, so it is emptied before more text is
        // added.
        pending_.clear();
        span.bold = !bold_.empty();
        if (!colors_.empty()) span.color = colors_.back();
        if (!sizes_.empty()) span.size = sizes_.back();
        if (!links_.empty()) span.link = links_.back();
        // Joins text whose style did not change after all: "a<b></b>c" flushes twice but yields
        // the single span "ac". This keeps neighbouring spans different in style.
        if (!result_.spans.empty()) {
            RichSpan& last = result_.spans.back();
            if (last.bold == span.bold && last.color == span.color && last.size == span.size && last.link == span.link) {
                last.text += span.text;
                return;
            }
        }
        result_.spans.push_back(std::move(span));
    }

    RichText result_;
    std::string pending_;
    // Only the depth matters: <b><b>x</b>y</b> keeps y bold, because one entry is left after the
    // first closing tag.
    std::vector<bool> bold_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<int> links_;
};

}  // namespace

RichText RichText::Parse(std::string_view markup) { return Parser().Run(markup); }

RichText RichText::Plain(std::string_view text) {
    RichText result;
    // Empty text gives no spans at all, just as Parse does for empty markup.
    if (text.empty()) return result;
    RichSpan span;
    span.text = std::string(text);
    result.spans.push_back(std::move(span));
    return result;
}

std::string RichText::PlainText() const {
    std::string text;
    for (const auto& span : spans) text += span.text;
    return text;
}

}  // namespace engine
