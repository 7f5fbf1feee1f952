/*
 * Both readings start from engine::UtcNow, so replacing that clock moves both.
 */
#include "game/economy/time_manager.h"

#include "engine/system/clock.h"

engine::DateTime TimeManager::UtcNow() { return engine::UtcNow(); }

engine::DateTime TimeManager::Now() { return engine::UtcNow().ToLocalTime(); }
