#pragma once
// A callback with identity: two delegates compare equal when they call the same method on the same
// object (or the same free function), so a freshly built delegate can remove one added earlier.
// A delegate built from a lambda has an identity of its own that its copies share.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // Calls `method` on `target`. The caller keeps `target` alive while the delegate is registered.
    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        Delegate d;
        d.target_ = target;
        d.methodType_ = std::type_index(typeid(M));
        static_assert(sizeof(M) <= sizeof(d.methodBytes_), "member pointer too large");
        std::memcpy(d.methodBytes_, &method, sizeof(M));
        d.call_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        return d;
    }

    // Calls a free function; equal to every other delegate of the same function.
    static Delegate Function(R (*function)(Args...)) {
        Delegate d;
        d.methodType_ = std::type_index(typeid(function));
        std::memcpy(d.methodBytes_, &function, sizeof(function));
        d.call_ = function;
        return d;
    }

    // Wraps any callable under a fresh identity. `target`, when given, is what the delegate
    // belongs to (for example the component that made it) and takes part in equality.
    template <class F>
    static Delegate Lambda(F&& function, const void* target = nullptr) {
        Delegate d;
        d.target_ = target;
        d.methodType_ = std::type_index(typeid(Delegate));
        const std::uint64_t id = NextLambdaId();
        std::memcpy(d.methodBytes_, &id, sizeof(id));
        d.call_ = std::forward<F>(function);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }

    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

    const void* Target() const { return target_; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.call_ || !b.call_) return !a.call_ && !b.call_;
        return a.target_ == b.target_ && a.methodType_ == b.methodType_ &&
               std::memcmp(a.methodBytes_, b.methodBytes_, sizeof(a.methodBytes_)) == 0;
    }

private:
    static std::uint64_t NextLambdaId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    const void* target_ = nullptr;
    std::type_index methodType_ = std::type_index(typeid(void));
    unsigned char methodBytes_[2 * sizeof(void*)] = {};
    std::function<R(Args...)> call_;
};

using Action = Delegate<void()>;

}  // namespace engine
