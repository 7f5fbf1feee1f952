/*
 * Holds the current games service in a function-local static, which is empty until SetGamesService
 * gives it one.
 */
#include "platform/games_service.h"

namespace platform {

namespace {

std::shared_ptr<GamesService>& Current() {
    static std::shared_ptr<GamesService> current;
    return current;
}

}  // namespace

GamesService* CurrentGamesService() { return Current().get(); }

void SetGamesService(std::shared_ptr<GamesService> service) { Current() = std::move(service); }

}  // namespace platform
