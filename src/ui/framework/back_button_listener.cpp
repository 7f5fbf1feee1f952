#include "ui/framework/back_button_listener.h"

#include "engine/core/engine.h"
#include "ui/framework/back_button_stack.h"

BackButtonListener* BackButtonListener::instance = nullptr;

BackButtonListener::~BackButtonListener() {
    // A listener torn down without its destroy callback (engine teardown) must not stay registered.
    if (instance == this) instance = nullptr;
}

BackButtonListener* BackButtonListener::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    BackButtonListener* listener = engine->GetWorld().CreateObject("BackButtonListener")->AddComponent<BackButtonListener>();
    // Made while a scene is being built, the component is created only after the build; it is
    // the instance from now on all the same.
    if (instance == nullptr) instance = listener;
    return instance;
}

void BackButtonListener::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetObject().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void BackButtonListener::OnUpdate(double) {
    if (GetEngine().GetInput().BackKeyReleased()) BackButtonStack::Instance().Notify();
}

void BackButtonListener::OnDestroy() {
    if (instance == this) instance = nullptr;
}
