#pragma once
// The base of every behaviour attached to an object. The engine calls these, in this order:
//
//   OnCreate      once, when the object is first active in the hierarchy (for a scene or a
//                 template instance: after the whole tree is built, components in the order they
//                 were added);
//   OnEnable      after OnCreate, and whenever the component becomes enabled while its object is
//                 active in the hierarchy (SetEnabled, Object::SetActive, re-parenting);
//   OnStart       once, before the first OnUpdate: in the start pass of the first frame that
//                 begins while the component is enabled;
//   OnUpdate      each frame while enabled and active, with the frame's scaled delta seconds;
//   OnDisable     when it stops being enabled and active, and before OnDestroy;
//   OnDestroy     once, when its object is destroyed (only for created components); its routines
//                 and held subscriptions end right after, so nothing calls into it any more;
//   OnAppPause    true when the app goes to the background, false when it comes back; and
//   OnAppQuit     when the app quits, before everything is destroyed; both reach every live,
//                 created component, active or not.
//
// The frame's passes (start, update, routines, end of frame, destruction) are listed in engine.h.
// Components run on the main thread. An exception that leaves a callback is logged by the engine
// and the frame goes on.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"

#include <vector>

namespace engine {

class Engine;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Unique for the whole run; never reused. 0 until attached.
    InstanceId Id() const { return id_; }
    Object& GetObject() const { return *object_; }
    Engine& GetEngine() const { return object_->GetEngine(); }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledDelivered_; }
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

    // Runs the routine's body at once up to its first wait; the routine ends when this component
    // is destroyed. A destroyed component starts nothing (the handle is empty).
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Keeps the subscription until this component is destroyed.
    void Hold(Subscription subscription);
    // Adds the listener to the event until this component is destroyed.
    template <class... Args>
    void Listen(Event<Args...>& event, typename Event<Args...>::Listener listener) {
        Hold(event.Subscribe(std::move(listener)));
    }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate(double deltaSeconds) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}

private:
    friend class World;
    friend class Object;

    Object* object_ = nullptr;
    InstanceId id_ = 0;
    std::vector<Subscription> subscriptions_;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledDelivered_ = false;  // OnEnable was called and OnDisable not since
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingConstruction_ = false;  // made while a tree is being built; created when it is done
};

}  // namespace engine
