#pragma once
// One node of the cheat menu: a category with children, or an entry with at most one action
// (a plain call, a switch with its current value, or a call taking a decimal or hexadecimal
// number). Each action answers a text the menu may show.
//
//   root.FindOrAddCategory("Time").AddCategory("Next session").WithFn(&CheatSetup::cheatNextSession).IsFinal();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CheatCategory {
public:
    // A number given in hexadecimal digits; a type of its own so the two number actions differ.
    struct HexNumber {
        std::uint64_t value = 0;
    };
    using Fn = std::function<std::string()>;
    using BoolFn = std::function<std::string(bool)>;
    using BoolGetter = std::function<bool()>;
    using ParamFn = std::function<std::string(std::int64_t)>;
    using HexParamFn = std::function<std::string(HexNumber)>;
    enum class ActionKind { None, Plain, Switch, Number, HexNumber };

    explicit CheatCategory(std::string name, CheatCategory* parentCategory = nullptr);

    const std::string& Name() const { return name; }
    CheatCategory* Parent() const { return parentCategory; }
    const std::string& Description() const { return description; }
    // The menu closes after the action.
    bool ShouldClose() const { return isFinal; }
    // The action's text is shown afterwards.
    bool ShowResult() const { return showResult; }
    ActionKind Action() const;
    // Digits of the entries' numbers in the list: 2 from ten children on.
    int NumDigits() const { return childs.size() >= 10 ? 2 : 1; }
    std::size_t ChildCount() const { return childs.size(); }
    // The child at `index`, or null outside the list.
    CheatCategory* GetEntry(std::size_t index) const;

    // Builders; each answers the category it made or changed.
    CheatCategory& AddCategory(std::string childName);
    CheatCategory& FindOrAddCategory(const std::string& childName);
    CheatCategory& WithDescription(std::string text);
    CheatCategory& WithFn(Fn action);
    CheatCategory& WithFn(BoolFn action, BoolGetter getter);
    CheatCategory& WithFn(ParamFn action);
    CheatCategory& WithFn(HexParamFn action);
    CheatCategory& HideResult();
    CheatCategory& IsFinal();
    // Removes every child.
    void Clear() { childs.clear(); }

    // The switch's current value; false without a switch.
    bool SwitchValue() const { return boolGetter ? boolGetter() : false; }
    // Runs the plain action; nullopt when there is none.
    std::optional<std::string> Call() const;
    // Runs the switch's action with `value`; nullopt when there is none.
    std::optional<std::string> CallSwitch(bool value) const;
    // Runs the number action with `text` read as its number (decimal, or hexadecimal with an
    // optional "0x"); nullopt, and nothing called, when there is none or the text is not
    // wholly such a number.
    std::optional<std::string> CallWithNumber(std::string_view text) const;

private:
    std::string name;
    CheatCategory* parentCategory;
    std::vector<std::unique_ptr<CheatCategory>> childs;
    std::string description;
    bool isFinal = false;
    bool showResult = true;
    Fn fn;
    BoolFn boolFn;
    BoolGetter boolGetter;
    ParamFn paramFn;
    HexParamFn hexParamFn;
};
