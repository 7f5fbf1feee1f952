#pragma once
// The foot of the tower column under floor 1; it only closes the column.

#include "foundation/poolable.h"

class BasementFloorUI : public Poolable {
public:
    void OnPooledInit() override {}
    void OnPooledRelease() override {}
};
