/*
 * Builds the tree of cheat entries and runs their actions. Each node owns its children and points
 * back at its parent; the chained builders fill in a node, and the three call methods run its
 * action, answering nullopt when the node has no action of that kind. Text for a number action
 * must parse completely before the action is called.
 */
#include "services/cheats/cheat_category.h"

#include <charconv>

namespace {

// std::from_chars skips no spaces, takes no leading plus and accepts a minus only for signed
// types. "12a" stops at the "a", short of the end, and is refused; a value too large for Number
// sets an error and is refused as well.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text, int base) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

CheatCategory::CheatCategory(std::string name, CheatCategory* parentCategory)
    : name(std::move(name)), parentCategory(parentCategory) {}

CheatCategory::ActionKind CheatCategory::Action() const {
    if (fn) return ActionKind::Plain;
    if (boolFn) return ActionKind::Switch;
    if (paramFn) return ActionKind::Number;
    if (hexParamFn) return ActionKind::HexNumber;
    return ActionKind::None;
}

CheatCategory* CheatCategory::GetEntry(std::size_t index) const {
    return index < childs.size() ? childs[index].get() : nullptr;
}

CheatCategory& CheatCategory::AddCategory(std::string childName) {
    // Children are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    childs.push_back(std::make_unique<CheatCategory>(std::move(childName), this));
    return *childs.back();
}

// Answers the first child with exactly this name. AddCategory does not look for one, so calling it
// twice makes two entries of the same name.
CheatCategory& CheatCategory::FindOrAddCategory(const std::string& childName) {
    for (const auto& child : childs) {
        if (child->name == childName) return *child;
    }
    return AddCategory(childName);
}

CheatCategory& CheatCategory::WithDescription(std::string text) {
    description = std::move(text);
    return *this;
}

// An entry has one action: setting one drops any other.
CheatCategory& CheatCategory::WithFn(Fn action) {
    boolFn = nullptr, boolGetter = nullptr, paramFn = nullptr, hexParamFn = nullptr;
    fn = std::move(action);
    return *this;
}

CheatCategory& CheatCategory::WithFn(BoolFn action, BoolGetter getter) {
    // The getter belongs to the switch, so the other overloads clear it together with boolFn.
    fn = nullptr, paramFn = nullptr, hexParamFn = nullptr;
    boolFn = std::move(action);
    boolGetter = std::move(getter);
    return *this;
}

CheatCategory& CheatCategory::WithFn(ParamFn action) {
    fn = nullptr, boolFn = nullptr, boolGetter = nullptr, hexParamFn = nullptr;
    paramFn = std::move(action);
    return *this;
}

CheatCategory& CheatCategory::WithFn(HexParamFn action) {
    fn = nullptr, boolFn = nullptr, boolGetter = nullptr, paramFn = nullptr;
    hexParamFn = std::move(action);
    return *this;
}

CheatCategory& CheatCategory::HideResult() {
    showResult = false;
    return *this;
}

CheatCategory& CheatCategory::IsFinal() {
    isFinal = true;
    return *this;
}

std::optional<std::string> CheatCategory::Call() const {
    if (!fn) return std::nullopt;
    return fn();
}

std::optional<std::string> CheatCategory::CallSwitch(bool value) const {
    if (!boolFn) return std::nullopt;
    return boolFn(value);
}

std::optional<std::string> CheatCategory::CallWithNumber(std::string_view text) const {
    if (paramFn) {
        const auto number = ParseWhole<std::int64_t>(text, 10);
        if (!number) return std::nullopt;
        return paramFn(*number);
    }
    if (hexParamFn) {
        // "0x1F" becomes "1F" and gives 31. A bare "0x" is too short to lose its prefix, and
        // parsing then stops at the "x" and refuses it.
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
        const auto number = ParseWhole<std::uint64_t>(text, 16);
        if (!number) return std::nullopt;
        return hexParamFn(HexNumber{*number});
    }
    return std::nullopt;
}
