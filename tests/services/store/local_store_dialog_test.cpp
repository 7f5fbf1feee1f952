// The store stand-in's purchase dialog as the player sees it: above every layer of the game, with
// the product and its price; Buy charges, Cancel and the back key cancel, each once. Writes
// store_dialog.png.

#include "services/store/local_store_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_folder.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/render/display_settings.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/device_language.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_presenter.h"
#include "support/scratch_folder.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_button.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/ui_manager.h"

namespace {

// Returns the texts in the order the draw list holds them, duplicates included. The product test
// compares positions in this list to tell which text is drawn over which.
std::vector<std::string> DrawnTexts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const engine::TextCommand* text : list.All<engine::TextCommand>()) texts.push_back(text->run.text);
    return texts;
}

class StoreDialogTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. Screen size, device language and language
    // manager are set before the dialog is attached, so its first frame is laid out at 540 x 960
    // and in English.
    StoreDialogTest() {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        std::string error;
        // A constructor can't use ASSERT_TRUE, which returns from the function, so a failed start
        // is recorded with its reason and the setup goes on.
        EXPECT_TRUE(store.Initialize(error)) << error;
        // Both outcomes land in one list, a purchase as "bought " plus its product id and a
        // failure as its bare reason. Comparing the whole list therefore also catches a second
        // answer or one of the wrong kind.
        store.SetHandlers([this](const platform::StorePurchase& purchase, bool) { answers.push_back("bought " + purchase.storeProductId); },
                          [this](std::string_view, std::string_view reason) { answers.push_back(std::string(reason)); });
        // A game layer with a high order of its own; the dialog must still be drawn over it.
        engine::Object* layer = engine.GetWorld().CreateObject("GameLayer");
        layer->AddComponent<engine::Canvas>()->sortOrder = 1000;
        engine::Object* label = engine.GetWorld().CreateObject("GameText", layer);
        engine::RectTransform::Ensure(*label).FillParent();
        label->AddComponent<engine::Text>()->text = "The game";
        LocalStoreDialog::Attach(engine.GetWorld(), store);
        stepper.Step();
    }
    // The engine shuts down while the store and presenter still exist, since members are destroyed
    // after this body. The language manager and the language override are global and would
    // otherwise carry over into the next test.
    ~StoreDialogTest() override {
        engine.Shutdown();
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
    }

    // Builds a fresh draw list on each call and looks for one product's title, so it answers for
    // the "android.spacecash_pack_s" dialog and not for another product's.
    bool Shown() {
        const std::vector<std::string> texts = DrawnTexts(presenter.Build());
        return std::find(texts.begin(), texts.end(), "SpaceCash Pack S") != texts.end();
    }
    // Exactly one button may carry the id. A failed ASSERT leaves just this helper, not the
    // calling test. The step gives the click a frame to take effect before the caller looks.
    void Tap(const std::string& id) {
        const std::vector<IButton*> buttons = UIManager::Instance().GetButtons(id);
        ASSERT_EQ(buttons.size(), 1u) << id;
        buttons.front()->InjectClick();
        stepper.Step();
    }

    // Declaration order matters: the store is built from the folder and the files, and the stepper
    // and presenter from the engine.
    ScratchFolder folder;
    platform::StoreLedgerFiles files;
    platform::LocalStore store{*engine::FindAssetsFolder() / "platform" / "StoreCatalogue.json", folder.Path(), files};
    std::vector<std::string> answers;
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
};

TEST_F(StoreDialogTest, ShowsTheProductOverTheGameAndBuyCharges) {
    EXPECT_FALSE(Shown());
    store.Purchase("android.spacecash_pack_s");
    stepper.Step();
    const std::vector<std::string> texts = DrawnTexts(presenter.Build());
    ASSERT_TRUE(Shown());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "0.99 EUR"), texts.end());
    // Shown() has already proved the product's title is there. If the game's text were missing,
    // find would return the end, which is not before the title, so this check would fail as well.
    EXPECT_LT(std::find(texts.begin(), texts.end(), "The game"), std::find(texts.begin(), texts.end(), "SpaceCash Pack S"))
        << "the dialog is drawn after, so over, the game's layer";
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ASSERT_TRUE(target);
    presenter.Render(*target);
    EXPECT_TRUE(target->SavePng("store_dialog.png"));

    Tap("store_buy");
    EXPECT_EQ(answers, (std::vector<std::string>{"bought android.spacecash_pack_s"}));
    EXPECT_FALSE(Shown());
    // The size is asserted first because the next line indexes the ledger.
    ASSERT_EQ(store.Ledger().size(), 1u);
    EXPECT_EQ(store.Ledger()[0].state, "open");
}

TEST_F(StoreDialogTest, CancelAndTheBackKeyCancelOnceAndChargeNothing) {
    // Both ways run against the same store, so the second pass also shows that a purchase can be
    // started again after a cancelled one.
    for (const char* how : {"store_cancel", "back"}) {
        SCOPED_TRACE(how);
        answers.clear();
        store.Purchase("android.no_ads");
        stepper.Step();
        ASSERT_FALSE(DrawnTexts(presenter.Build()).empty());
        if (std::string(how) == "back") {
            // No frame runs between the two presses, so the first must already have taken the
            // dialog off the back stack.
            BackButtonStack::Instance().Notify();
            BackButtonStack::Instance().Notify();  // a second press finds no dialog
            stepper.Step();
        } else {
            Tap(how);
        }
        EXPECT_EQ(answers, (std::vector<std::string>{"UserCancelled"}));
        EXPECT_EQ(store.DialogProduct(), nullptr);
    }
    // Checked after both passes, so neither way of cancelling left a ledger entry.
    EXPECT_TRUE(store.Ledger().empty());
}

}  // namespace
