#pragma once
// The logger every database record writes through, tagged "Transaction-DB".

#include "foundation/logger.h"

Logger& TransactionDBLog();
