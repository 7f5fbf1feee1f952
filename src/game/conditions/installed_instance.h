#pragma once
// The one instance of an interface that a later part of the game implements and installs while it
// exists (the tower scene's hub, the lifecycle component, the menu layer...). Conditions ask for
// it each time they are evaluated; null means the owner does not exist right now.
//
//   class ICurrentTower : public InstalledInstance<ICurrentTower> { ... };
//   ICurrentTower::SetInstance(this);       // when the owner starts
//   ICurrentTower::SetInstance(nullptr);    // when it goes away
//
// Main thread only.

template <class Interface>
class InstalledInstance {
public:
    static Interface* Instance() { return Slot(); }
    static void SetInstance(Interface* instance) { Slot() = instance; }

protected:
    ~InstalledInstance() = default;

private:
    static Interface*& Slot() {
        static Interface* instance = nullptr;
        return instance;
    }
};
