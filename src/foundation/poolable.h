#pragma once
// The component of a pooled object. Instead of being made and destroyed each time, the object
// is taken from its pool (`OnPooledInit`) and returned to it (`OnPooledRelease`). `poolingId`
// names the pool; the template sets it, so every copy made from the template carries it.

#include "engine/core/component.h"

#include <string>

class Poolable : public engine::Component {
public:
    const std::string& PoolingId() const { return poolingId; }

    virtual void OnPooledInit() = 0;
    virtual void OnPooledRelease() = 0;

    std::string poolingId;
};

// A pooled object without behaviour of its own (markers, indicators).
class EmptyPoolable : public Poolable {
public:
    void OnPooledInit() override {}
    void OnPooledRelease() override {}
};
