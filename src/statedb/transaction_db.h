#pragma once
// The game's database image: the backend credentials and the three game-state partitions. The
// manager keeps one as LIVE, one as ACK and, during a server recovery, one as the recovery copy;
// records change it in their Apply. None of the four parts is ever missing.
//
// Blob (after the image header): int32 version 4, then the UserData, Statistics, Towers and
// Inventory blobs. Version 1 holds only the user, 2 adds Statistics, 3 adds Towers; the parts a
// version lacks keep their content.

#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_base.h"
#include "statedb/user_data.h"

class TransactionDB : public TransactionDBBase {
public:
    TransactionDB();

    UserData& User() { return user; }
    const UserData& User() const { return user; }
    ::Statistics& Statistics() { return statistics; }
    const ::Statistics& Statistics() const { return statistics; }
    ::Towers& Towers() { return towers; }
    const ::Towers& Towers() const { return towers; }
    ::Inventory& Inventory() { return inventory; }
    const ::Inventory& Inventory() const { return inventory; }

    // The last distinct token among those of Statistics, Towers and Inventory, in this order.
    NullableString SequenceToken() const override;
    // Gives all three partitions the token.
    void SetSequenceToken(const NullableString& token) override;

    // The credential storage entry of this database: its data folder and prefix.
    std::string CredentialKey() const;
    // Where a server recovery stages the password of the image that replaces this database.
    std::string StagedCredentialKey() const { return CredentialKey() + "\nstaged"; }

protected:
    void serialize_internal(DataStream& stream) const override;
    void deserialize_internal(DataStream& stream) override;
    void reset_internal() override;

private:
    UserData user;
    ::Statistics statistics;
    ::Towers towers;
    ::Inventory inventory;
};
