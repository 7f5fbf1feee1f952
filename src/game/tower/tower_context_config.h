#pragma once
// The hand-over record of the scene "tower": which tower to show. Stored by the lifecycle's tower
// switch, read by the tower scene's hub when it is created.

#include <string>

struct TowerContextConfig {
    std::string TowerId;
};
