/*
 * Defines one logger, built on first call, which the manager template's instantiations share.
 */
#include "statedb/transaction_db_manager_base.h"

Logger& TransactionDBManagerBaseLog() {
    static Logger logger("TransactionDBManagerBase");
    return logger;
}
