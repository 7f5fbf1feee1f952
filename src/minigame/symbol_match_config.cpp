/*
 * Draws boards from the symbol set, checks the set and reads it from its asset. The draw does not
 * look at the entries it takes, so a set should pass the check before boards are made from it.
 */
#include "minigame/symbol_match_config.h"

#include <set>

SymbolList SymbolMatchConfig::RandomSymbols(engine::RandomSource& random) const {
    SymbolList pool;
    pool.reserve(symbols.Count());
    for (const auto& symbol : symbols) pool.push_back(symbol.Get());

    SymbolList board;
    board.reserve(BoardSize);
    while (board.size() < BoardSize && !pool.empty()) {
        // The bound shrinks with the pool: a set of ten symbols gives draws below 10, 9, 8 and so
        // on down to 3, eight in all.
        const int index = random.NextInt(0, static_cast<int>(pool.size()));
        // A source that answers out of range must not reach past the pool.
        const std::size_t taken = index >= 0 && static_cast<std::size_t>(index) < pool.size() ? static_cast<std::size_t>(index) : 0;
        board.push_back(pool[taken]);
        // Taking the entry out of the pool is what keeps it from appearing twice on a board.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    return board;
}

std::string SymbolMatchConfig::SymbolSetProblem() const {
    if (symbols.Count() < BoardSize) {
        return "the symbol set holds " + std::to_string(symbols.Count()) + " symbols, a board needs " +
               std::to_string(BoardSize);
    }
    // Symbols count as different by id, so two entries with the same id are a repeat.
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < symbols.Count(); ++i) {
        const SymbolMatchSymbolConfig* symbol = symbols.Item(i)->Get();
        const std::string where = "symbols[" + std::to_string(i) + "]";
        if (symbol == nullptr) return where + " is null";
        if (symbol->Id().empty()) return where + " has an empty id";
        if (!ids.insert(symbol->Id()).second) return where + " repeats the id \"" + symbol->Id() + "\"";
        if (symbol->Image().empty()) return where + " (\"" + symbol->Id() + "\") has no image";
        if (symbol->PressedImage().empty()) return where + " (\"" + symbol->Id() + "\") has no pressed image";
    }
    return {};
}

void SymbolMatchConfig::Read(engine::AssetReader& reader) { reader.Field("symbols", symbols.data); }
