#pragma once
// The telemetry's advertising id, asked of the device through the device-id manager. Main thread
// only.

#include "game/ad_statistics.h"

class DeviceAdvertisingIdSource final : public IAdvertisingIdSource {
public:
    void RetrieveAdvertiserId(Answer answer) override;
    std::string DeviceModel() override;
};
