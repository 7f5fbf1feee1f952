#include "statedb/partitions/partition_log.h"

Logger& TransactionDBLog() {
    static Logger logger("Transaction-DB");
    return logger;
}
