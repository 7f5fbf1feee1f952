#pragma once
// The mini-game's playfield on a headless engine at 60 frames a second, over the symbol set
// "S0".."S9", with a scripted random source installed as the engine's (so the round, the enemy's
// picture and the combo text all draw from it).

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/render/display_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "minigame/symbol_match_playfield.h"
#include "round_fixture.h"

#include <memory>

class PlayfieldScene {
public:
    static constexpr double FrameSeconds = 1.0 / 64;  // exact in float and double

    explicit PlayfieldScene(std::shared_ptr<const SymbolMatchConfig> symbols = std::make_shared<SymbolMatchConfig>(MakeSymbolSet(10)))
        : config(std::move(symbols)) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::SetRandom(random);
        engine::Object* canvas = engine.GetWorld().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        root = engine.GetWorld().CreateObject("Playfield", canvas);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*root);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        field = BuildSymbolMatchPlayfield(*root, config);
        stepper.Step();
    }
    ~PlayfieldScene() { engine::SetRandom(nullptr); }

    const SymbolMatchRound& Round() const { return *field.game->Round(); }
    StatefulButton& Cell(std::size_t i) const { return *field.board->buttons.Item(i)->Get()->button.Get(); }
    // Taps the board button showing the symbol.
    void Tap(const SymbolMatchSymbolConfig& symbol) {
        for (std::size_t i = 0; i < field.board->buttons.Count(); ++i) {
            if (field.board->buttons.Item(i)->Get()->Config() == &symbol) Cell(i).InjectClick();
        }
    }
    void TapExpected() { Tap(*Round().CodeList()[static_cast<std::size_t>(Round().CodeIdx())]); }
    void TapWrong() {
        for (const SymbolMatchSymbolConfig* symbol : Round().BoardLayout()) {
            if (!symbol->IsSameSymbol(*Round().CodeList()[static_cast<std::size_t>(Round().CodeIdx())])) return Tap(*symbol);
        }
    }

    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<const SymbolMatchConfig> config;
    GlobalMiniGameBalancing balancing = TestBalancing();
    engine::Engine engine;
    engine::FrameStepper stepper{engine, FrameSeconds};
    engine::UiEventSystem events{engine};
    engine::Object* root = nullptr;
    SymbolMatchPlayfield field;
};
