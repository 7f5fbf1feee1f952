#pragma once
// Every class of the script engine logs under one tag.

#include "foundation/logger.h"

Logger& StatemachineLog();
