/*
 * Pairs a type id with a record's own stream methods: Serialize asks the registry for the id and
 * writes it ahead of the record, and Deserialize uses that id to create an object of the right
 * class, which then reads the rest.
 */
#include "transactions/transaction_v1_manager.h"

#include <array>

namespace {

Logger& Log() {
    static Logger logger("TransactionV1Manager");
    return logger;
}

std::unique_ptr<TransactionV1Manager>& InstanceSlot() {
    static std::unique_ptr<TransactionV1Manager> instance;
    return instance;
}

}  // namespace

TransactionV1Manager& TransactionV1Manager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<TransactionV1Manager>();
    return *slot;
}

// References handed out by Instance() dangle after this, so callers must fetch the manager again.
void TransactionV1Manager::ResetInstance() { InstanceSlot().reset(); }

bool TransactionV1Manager::Serialize(MemoryStream& stream, const ITransaction& record) {
    const std::int32_t id = registry.GetTypeOfTransaction(record);
    if (id == 0) {
        Log().Error("Cannot serialize unknown transaction of type: " + std::string(record.TypeName()));
        return false;
    }
    DataStream data(stream);
    data.Write(id);
    record.Serialize(data);
    return true;
}

TransactionPtr TransactionV1Manager::Deserialize(MemoryStream& stream) {
    DataStream data(stream);
    const std::int32_t id = data.ReadInt();
    // A stream too short for the id stops here, before a meaningless value is looked up and logged
    // as an unknown type.
    if (data.Failed()) return nullptr;
    const TransactionClass* type = registry.GetType(id);
    if (type == nullptr) {
        Log().Error("Unknown transaction type code: " + std::to_string(id));
        return nullptr;
    }
    TransactionPtr record = type->create();
    record->Deserialize(data);
    // The payload was cut or its fields do not fit: the entry is damaged, not a record.
    if (data.Failed()) return nullptr;
    return record;
}
