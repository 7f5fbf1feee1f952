#pragma once
// How the engine's services are reached. Each service (files, clock, random numbers, app facts...)
// is an interface with one process-wide current instance: a free function returns it
// (`Files()`, `CurrentClock()`), a setter replaces it (`SetFiles`, `SetClock`), and a null setter
// argument restores the default, built on first use. The app sets the real ones at start; a test
// sets a stand-in around a case and restores the default at its end.
//
// A reference returned by the getter stays valid until the next replacement, so replacement
// happens while no other thread is using the service (at start, between test cases).

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class Service>
class ServiceSlot {
public:
    using Factory = std::function<std::shared_ptr<Service>()>;

    explicit ServiceSlot(Factory makeDefault) : makeDefault_(std::move(makeDefault)) {}

    Service& Get() {
        std::lock_guard lock(mutex_);
        if (!current_) current_ = makeDefault_();
        return *current_;
    }

    void Set(std::shared_ptr<Service> service) {
        std::lock_guard lock(mutex_);
        current_ = std::move(service);
    }

private:
    std::mutex mutex_;
    Factory makeDefault_;
    std::shared_ptr<Service> current_;
};

}  // namespace engine
