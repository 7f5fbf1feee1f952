/*
 * Fills two maps, id to class and class to id, on the first lookup instead of in the constructor.
 * The class source and the build hash are shared by all registries through function-local statics.
 * A registry fills only once, so a source set later does not reach it.
 */
#include "transactions/transaction_registry.h"

namespace {

// Constructed on first call, so static initialisers elsewhere can use it in whatever order they
// run.
NullableString& BuildHashSlot() {
    static NullableString hash;
    return hash;
}

TransactionRegistry::ClassSource& ClassSourceSlot() {
    static TransactionRegistry::ClassSource source;
    return source;
}

}  // namespace

TransactionRegistry::TransactionRegistry(ClassSource source) : source(std::move(source)) {}

const NullableString& TransactionRegistry::BuildHash() { return BuildHashSlot(); }

void TransactionRegistry::SetBuildHash(NullableString hash) { BuildHashSlot() = std::move(hash); }

void TransactionRegistry::SetClassSource(ClassSource source) { ClassSourceSlot() = std::move(source); }

void TransactionRegistry::FillIfDirty() {
    if (!dirty) return;
    // A registry's own source takes precedence over the shared one.
    const ClassSource& from = source ? source : ClassSourceSlot();
    if (from) {
        // First listed wins in both directions; later duplicates change nothing.
        for (const TransactionClass& entry : from()) {
            lookup.try_emplace(entry.id, entry);
            reverseLookup.try_emplace(entry.type, entry.id);
        }
    }
    dirty = false;
}

std::int32_t TransactionRegistry::GetTypeOfTransaction(const ITransaction& record) {
    return GetTypeOfTransaction(std::type_index(typeid(record)));
}

std::int32_t TransactionRegistry::GetTypeOfTransaction(std::type_index type) {
    FillIfDirty();
    const auto found = reverseLookup.find(type);
    return found == reverseLookup.end() ? 0 : found->second;
}

const TransactionClass* TransactionRegistry::GetType(std::int32_t id) {
    FillIfDirty();
    const auto found = lookup.find(id);
    // The pointer stays valid as long as the registry, since rehashing does not move map elements
    // and none are erased.
    return found == lookup.end() ? nullptr : &found->second;
}
