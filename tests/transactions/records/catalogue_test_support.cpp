/*
 * Gives record tests a fixed clock, a known build hash and the record catalogue, all process-wide,
 * and clears them again when the test object is destroyed.
 */
#include "transactions/records/catalogue_test_support.h"

#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"

CatalogueTest::CatalogueTest() : clock(std::make_shared<engine::ManualClock>(engine::DateTime::Utc(637450560000000000))) {
    engine::SetClock(clock);
    TransactionRegistry::SetBuildHash(std::string("test-build"));
    InstallTransactionCatalogue();
    // Comes after the install, so that a manager made before it is not used with the new class
    // source.
    TransactionV1Manager::ResetInstance();
}

CatalogueTest::~CatalogueTest() {
    TransactionV1Manager::ResetInstance();
    TransactionRegistry::SetClassSource(nullptr);
    TransactionRegistry::SetBuildHash(std::nullopt);
    engine::SetClock(nullptr);
}

std::unique_ptr<ITransaction> NewRecord(std::int32_t id) {
    const TransactionClass* type = TransactionV1Manager::Instance().Registry().GetType(id);
    return type ? type->create() : nullptr;
}

std::vector<std::uint8_t> BytesOf(const ITransaction& record) {
    MemoryStream stream;
    DataStream data(stream);
    record.Serialize(data);
    return stream.TakeBytes();
}
