/*
 * Passes the telemetry's request on to the shared device-id manager and hands its answer back
 * unchanged; an empty callback is accepted and its answer dropped.
 */
#include "services/device_id/device_advertising_id_source.h"

#include "services/device_id/device_id_manager.h"

void DeviceAdvertisingIdSource::RetrieveAdvertiserId(Answer answer) {
    DeviceIdManager::Instance().RetrieveAdvertiserId(
        [answer = std::move(answer)](bool trackingEnabled, std::string advertiserId, std::string error) {
            if (answer) answer(trackingEnabled, advertiserId, error);
        });
}

std::string DeviceAdvertisingIdSource::DeviceModel() { return MachineModelName(); }
