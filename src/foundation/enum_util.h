#pragma once
// Parsing enum values from their names. C++ cannot list an enum's values, so each enum that is
// parsed declares its names once, in declaration order, by specialising `EnumNames`:
//
//     template <>
//     struct EnumNames<CurrencyTypes> {
//         static constexpr std::pair<std::string_view, CurrencyTypes> values[] = {
//             {"Credits", CurrencyTypes::Credits}, {"SpaceCash", CurrencyTypes::SpaceCash}, ...};
//     };

#include <string_view>
#include <utility>

template <class T>
struct EnumNames;

class EnumUtil {
public:
    // True with the first value (in declaration order) whose name equals `text` exactly,
    // case-sensitive; false with the default value when none does.
    template <class T>
    static bool TryParseEnum(std::string_view text, T& value) {
        for (const auto& [name, candidate] : EnumNames<T>::values) {
            if (name == text) {
                value = candidate;
                return true;
            }
        }
        value = T{};
        return false;
    }
};
