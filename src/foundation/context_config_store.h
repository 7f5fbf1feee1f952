#pragma once
// The hand-over store between scenes: at most one record per exact run-time type. A scene switch
// stores the next scene's record; that scene's hub reads it when it is created. Main thread only.

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

class ContextConfigStore {
public:
    static ContextConfigStore& Instance();

    // Stores the record under its exact run-time type, replacing one of the same type. A null
    // record stores nothing.
    template <class T>
    void StoreConfig(std::shared_ptr<T> record) {
        if (!record) return;
        if constexpr (std::is_polymorphic_v<T>) {
            // Kept as the most derived object, so that GetConfig of that type finds it whole.
            const void* whole = dynamic_cast<const void*>(record.get());
            configStore_[std::type_index(typeid(*record))] =
                std::shared_ptr<void>(record, const_cast<void*>(whole));
        } else {
            configStore_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(record));
        }
    }

    template <class T>
    void StoreConfig(T record) {
        StoreConfig(std::make_shared<T>(std::move(record)));
    }

    // The record stored under exactly T, or null; reading leaves it in the store.
    template <class T>
    std::shared_ptr<T> GetConfig() const {
        const auto found = configStore_.find(std::type_index(typeid(T)));
        if (found == configStore_.end()) return nullptr;
        return std::static_pointer_cast<T>(found->second);
    }

    // Removes the record of type T; nothing when there is none.
    template <class T>
    void ClearConfig() {
        configStore_.erase(std::type_index(typeid(T)));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> configStore_;
};
