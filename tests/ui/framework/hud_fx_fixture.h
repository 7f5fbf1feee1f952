#pragma once
// A headless engine at 60 frames per second with a seeded random source, the HUD's target
// elements registered under interface ids, and pooled templates of effects, for the tests of
// the HUD effects.

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/system/random.h"
#include "engine/ui/canvas_group.h"
#include "foundation/poolable.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/highlightable_ui.h"
#include "ui/framework/hud_particle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class HudFxFixture : public ::testing::Test {
protected:
    HudFxFixture() : stepper(engine, 1.0 / 60.0) {
        engine::SetRandom(std::make_shared<engine::SeededRandom>(7));
        engine.Templates().Register("Coin", [](engine::Object& root) {
            root.AddComponent<engine::CanvasGroup>();
            root.AddComponent<HudParticle>()->poolingId = "Coin";
        });
    }
    ~HudFxFixture() override { engine::SetRandom(nullptr); }

    engine::World& World() { return engine.GetWorld(); }

    // An element registered under `id` at a world position; a hidden one (its look switched off)
    // does not count as a target.
    HighlightableUI* AddTarget(const std::string& id, engine::Vec2 at, bool visible = true) {
        engine::Object* object = World().CreateObject("Target_" + id);
        object->SetPosition(at);
        engine::Object* look = World().CreateObject("Look", object);
        // The element registers when it is created, so its id must be set first.
        object->SetActive(false);
        auto* element = object->AddComponent<HighlightableUI>();
        element->interfaceId = id;
        element->container = engine::ObjectHandle(look);
        object->SetActive(true);
        look->SetActive(visible);
        return element;
    }

    // The template's own pooled component, as a config would hold it.
    template <class T = Poolable>
    T* TemplateOf(const char* name) {
        return engine.Templates().Asset(name)->GetComponent<T>();
    }

    engine::Engine engine;
    engine::FrameStepper stepper;
};
