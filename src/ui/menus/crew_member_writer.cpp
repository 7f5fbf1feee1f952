/*
 * Builds one transaction record per change and applies it through the database manager, whose
 * answer becomes the return value. Hiring alone has a second step, on the credits held in memory.
 */
#include "ui/menus/crew_member_writer.h"

#include "game/economy/currency_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/crew_records.h"

bool CrewMemberWriter::Hire(const std::string& towerId, VideoResult result, const TowersTowerCrewMember& member,
                            double cost, double balanceAfter, engine::DateTime tapTime) {
    AddCrewMemberTransaction_v5 record(towerId, static_cast<std::int32_t>(result), member);
    // The stored balance and the price arrive as separate arguments and are not compared here: for
    // credits of 500 and a cost of 120 the caller has to pass 380.
    record.SetCreditsBalance(balanceAfter, tapTime);
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) return false;
    CurrencyManager::Instance().ReduceCredits(cost);
    return true;
}

bool CrewMemberWriter::Assign(const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx, std::int32_t crewIdx,
                              const std::string& crewMemberId) {
    AssignCrewMemberTransaction_v2 record(towerId, floorId, shipIdx, crewIdx, crewMemberId);
    return TransactionDBManager::Instance().ApplyTransaction(record);
}

bool CrewMemberWriter::Resign(const std::string& towerId, std::int32_t floorId, std::int32_t shipIdx, std::int32_t crewIdx) {
    ResignCrewMemberTransaction_v2 record(towerId, floorId, shipIdx, crewIdx);
    return TransactionDBManager::Instance().ApplyTransaction(record);
}
