#pragma once
// Maps type ids to record classes and back, and holds the process-wide build hash. The record
// catalogue hands the registry its classes in declaration order; when two classes declare the
// same id, the one listed first is the one an id reads as.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "transactions/i_transaction.h"

// One record class: its type id (the class's `CommandId`) and how to make a fresh instance.
struct TransactionClass {
    std::int32_t id = 0;
    std::type_index type = std::type_index(typeid(void));
    std::unique_ptr<ITransaction> (*create)() = nullptr;
};

// The entry of a record class that declares `static constexpr std::int32_t CommandId`.
template <class Record>
TransactionClass TransactionClassOf() {
    return {Record::CommandId, std::type_index(typeid(Record)),
            []() -> std::unique_ptr<ITransaction> { return std::make_unique<Record>(); }};
}

class TransactionRegistry {
public:
    using ClassList = std::vector<TransactionClass>;
    using ClassSource = std::function<ClassList()>;

    // `source` lists the classes; null takes the process-wide source (SetClassSource).
    explicit TransactionRegistry(ClassSource source = nullptr);

    // The build hash every new record is stamped with; one value for the whole process.
    static const NullableString& BuildHash();
    static void SetBuildHash(NullableString hash);

    // The classes every registry made afterwards is filled from; the record catalogue sets it
    // during start-up.
    static void SetClassSource(ClassSource source);

    // The type id of a record or record class, 0 when the class carries none.
    std::int32_t GetTypeOfTransaction(const ITransaction& record);
    std::int32_t GetTypeOfTransaction(std::type_index type);
    // The class of a type id, or null when no class carries it.
    const TransactionClass* GetType(std::int32_t id);

private:
    void FillIfDirty();

    ClassSource source;
    std::unordered_map<std::int32_t, TransactionClass> lookup;
    std::unordered_map<std::type_index, std::int32_t> reverseLookup;
    bool dirty = true;
};
