#pragma once
// The index beside a partition's keyed list: a map that enumerates its entries in the order their
// keys were first inserted. Blobs write keyed collections in this order, so it is part of the
// stored format. A key that is erased and inserted again goes to the end. References to values
// stay valid until their key is erased (get-or-create lookups hand them out).

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

template <class Key, class Value>
class InsertionOrderedMap {
public:
    bool Contains(const Key& key) const { return values_.contains(key); }
    std::size_t Size() const { return order_.size(); }
    bool Empty() const { return order_.empty(); }

    Value* Find(const Key& key) {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    const Value* Find(const Key& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    // Adds the entry unless the key is present; answers the stored value and whether it was added.
    std::pair<Value*, bool> TryInsert(const Key& key, Value value) {
        auto [it, added] = values_.try_emplace(key, std::move(value));
        if (added) order_.push_back(key);
        return {&it->second, added};
    }

    // Adds the entry, or replaces the value of a present key in its place.
    Value& InsertOrReplace(const Key& key, Value value) {
        auto [it, added] = values_.insert_or_assign(key, std::move(value));
        if (added) order_.push_back(key);
        return it->second;
    }

    bool Erase(const Key& key) {
        if (values_.erase(key) == 0) return false;
        order_.erase(std::find(order_.begin(), order_.end(), key));
        return true;
    }

    void Clear() {
        values_.clear();
        order_.clear();
    }

    // Keys in insertion order.
    const std::vector<Key>& Keys() const { return order_; }

    // Calls fn(key, value) for every entry in insertion order.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Key& key : order_) fn(key, values_.at(key));
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (const Key& key : order_) fn(key, values_.at(key));
    }

private:
    std::map<Key, Value> values_;
    std::vector<Key> order_;
};

// The index of a keyed list, built from the list on first use. Building is a cache fill, not a
// change of the record's content, so it may happen inside const operations (writing a blob).
template <class Key, class Value>
class LazyIndex {
public:
    using Map = InsertionOrderedMap<Key, Value>;

    // The index, filled by `build(map)` when it does not exist yet.
    template <class Build>
    Map& Get(Build&& build) const {
        if (!map_) {
            map_.emplace();
            build(*map_);
        }
        return *map_;
    }

    // The index when it was built, else null (the list is then the record's content).
    const Map* IfBuilt() const { return map_ ? &*map_ : nullptr; }
    // Forgets the index, after the list was replaced.
    void Reset() { map_.reset(); }

private:
    mutable std::optional<Map> map_;
};
