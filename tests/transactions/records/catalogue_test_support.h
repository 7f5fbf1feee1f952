#pragma once
// The record catalogue as the registry's class source, a build hash and a fixed clock, for one
// test; and records built from hex bytes.

#include <memory>
#include <string>
#include <vector>

#include "engine/system/clock.h"
#include "foundation/data_stream.h"
#include "transactions/i_transaction.h"

class CatalogueTest {
public:
    CatalogueTest();
    ~CatalogueTest();

private:
    std::shared_ptr<engine::ManualClock> clock;
};

// A fresh record of the type id, from the registry; null for an id no class carries.
std::unique_ptr<ITransaction> NewRecord(std::int32_t id);

// The record's header and fields, without the journal's type id.
std::vector<std::uint8_t> BytesOf(const ITransaction& record);
