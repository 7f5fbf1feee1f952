#pragma once
// The list wrapper of editor-made config assets: an ordered list of entries set in the editor.
// Concrete lists derive from it without adding anything, so that each names its entry type.

#include <cstddef>
#include <utility>
#include <vector>

// An empty base that list entries may derive from.
struct GenericListItem {};

template <class T>
class GenericList {
public:
    std::vector<T> data;

    std::size_t Count() const { return data.size(); }
    // The entry at `index`, or null when the index is out of range.
    const T* Item(std::size_t index) const { return index < data.size() ? &data[index] : nullptr; }
    T* Item(std::size_t index) { return index < data.size() ? &data[index] : nullptr; }
    void Add(T item) { data.push_back(std::move(item)); }

    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }
    auto begin() { return data.begin(); }
    auto end() { return data.end(); }
};
