/*
 * Gives the script engine one shared logger, built on first use.
 */
#include "script/script_log.h"

Logger& StatemachineLog() {
    static Logger log("Statemachine");
    return log;
}
