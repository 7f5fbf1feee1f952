#pragma once
// A registration that ends itself: the destructor (or `End`) removes what it registered. Hold one
// as a member and the callback can never reach the holder after the holder is gone; components
// also keep them for you (`Component::Hold`, `Component::Listen`).

#include <functional>
#include <utility>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            end_ = std::exchange(other.end_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    bool IsActive() const { return static_cast<bool>(end_); }

    void End() {
        if (std::function<void()> end = std::exchange(end_, {})) end();
    }

private:
    std::function<void()> end_;
};

}  // namespace engine
