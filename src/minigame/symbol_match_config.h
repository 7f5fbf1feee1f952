#pragma once
// The mini-game's symbol set: assets/minigame/SymbolMatchConfig.json, a list of symbol asset ids.
//
//   { "symbols": ["Ring", "Cross", ...] }
//
// A board shows eight different symbols of the set, so the set must hold at least eight symbols
// with different ids; `SymbolSetProblem` says whether it does.

#include "engine/assets/asset_ref.h"
#include "engine/assets/asset_reader.h"
#include "engine/system/random.h"
#include "foundation/generic_list.h"
#include "minigame/symbol_match_symbol_config.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A board or a code: symbols of the set in button or tapping order. The entries point into the
// config, which outlives every round made from it.
using SymbolList = std::vector<const SymbolMatchSymbolConfig*>;

class SymbolMatchConfigList : public GenericList<engine::AssetRef<SymbolMatchSymbolConfig>> {};

struct SymbolMatchConfig {
    static constexpr std::string_view AssetFolder = "minigame";
    static constexpr std::size_t BoardSize = 8;

    SymbolMatchConfigList symbols;

    // Eight different symbols of the set in random order, drawn one by one from a shrinking pool:
    // each draw is NextInt(0, symbols left). A set of fewer than eight gives them all, shuffled.
    SymbolList RandomSymbols(engine::RandomSource& random) const;

    // Empty when the set can make boards; otherwise the first problem, naming the symbol: too few
    // symbols, a null entry, an empty or repeated id, a missing picture.
    std::string SymbolSetProblem() const;

    void Read(engine::AssetReader& reader);
};
