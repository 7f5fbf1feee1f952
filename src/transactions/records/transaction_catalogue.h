#pragma once
// The catalogue of every record class: its fixed type id (the first four bytes of every journal
// payload and "cmd" in the backend JSON) and its class name. Ids run from 1 to 90 without gaps
// and are never reused; the next record class takes 91.

#include <cstdint>
#include <span>
#include <string_view>

#include "transactions/transaction_registry.h"

struct TransactionIdEntry {
    std::int32_t id = 0;
    std::string_view className;
};

// The id table, in id order.
std::span<const TransactionIdEntry> TransactionIdTable();

// The class name of a type id from the table; empty for an id no class carries.
std::string_view TransactionClassName(std::int32_t id);

// Every record class registered by its family, in id order.
TransactionRegistry::ClassList TransactionCatalogue();

// Makes the catalogue the class source of every registry made from now on. Start-up calls it
// before the first journal is read.
void InstallTransactionCatalogue();
