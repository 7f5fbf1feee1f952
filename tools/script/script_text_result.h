#pragma once
// What the text form's readers and writers answer: a value, or the reason there is none.

#include <optional>
#include <string>
#include <utility>

template <class T>
struct TextResult {
    std::optional<T> value;
    std::string error;  // set exactly when `value` is empty

    static TextResult Ok(T v) { return {std::move(v), {}}; }
    static TextResult Fail(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};
