/*
 * Holds the two process-wide slots through which telemetry reaches ad counters and the advertising
 * id. Each slot is a function-local static built on first use, with a factory for the
 * implementation that answers nothing, so Instance has something to return before SetInstance was
 * called.
 */
#include "game/ad_statistics.h"

#include "engine/system/service_slot.h"

#include <sys/utsname.h>

namespace {

engine::ServiceSlot<IAdStatistics>& StatisticsSlot() {
    static engine::ServiceSlot<IAdStatistics> slot([] { return std::make_shared<NoAdStatistics>(); });
    return slot;
}

engine::ServiceSlot<IAdvertisingIdSource>& AdvertisingIdSlot() {
    static engine::ServiceSlot<IAdvertisingIdSource> slot([] { return std::make_shared<NoAdvertisingId>(); });
    return slot;
}

}  // namespace

IAdStatistics& IAdStatistics::Instance() { return StatisticsSlot().Get(); }

void IAdStatistics::SetInstance(std::shared_ptr<IAdStatistics> statistics) { StatisticsSlot().Set(std::move(statistics)); }

IAdvertisingIdSource& IAdvertisingIdSource::Instance() { return AdvertisingIdSlot().Get(); }

void IAdvertisingIdSource::SetInstance(std::shared_ptr<IAdvertisingIdSource> source) {
    AdvertisingIdSlot().Set(std::move(source));
}

void NoAdvertisingId::RetrieveAdvertiserId(Answer answer) {
    if (answer) answer(false, std::string(), "No advertising id on this device");
}

std::string NoAdvertisingId::DeviceModel() { return MachineModelName(); }

std::string MachineModelName() {
    // On a successful uname the result is the system name, a space and the machine, such as "Linux
    // aarch64".
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.machine;
}
