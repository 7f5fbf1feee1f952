/*
 * Lays out the seven modal screens and connects their buttons to answers. Each build function
 * draws a panel, attaches the screen component to the template's root and stores handles to the
 * labels and buttons it will need. When a screen is first shown, the base class calls
 * SubscribeButtons, and OnShow overrides write the config's numbers into the labels. Clicks then
 * go through Answer to the config's callback. The video offer adds a state of its own, in which
 * two flags and a liveness marker decide who may still answer.
 */
#include "minigame/symbol_match_screens.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/template_registry.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/economy/time_manager.h"
#include "minigame/symbol_match_interface_ids.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/ui_kit.h"

namespace {

namespace Ids = SymbolMatchInterfaceIds;

constexpr float PanelWidth = 440;
// The rows use fixed offsets that assume this height. The lowest, on the score panel, ends at 226
// + 36 = 262, and the button row starts at 350 - 28 minus the button height, so buttons taller
// than 60 would overlap it.
constexpr float PanelHeight = 350;

// A layout helper that lives on the stack of one build function. The objects it creates stay
// behind in the world; the screen keeps handles to them.
struct Panel {
    // Must stay declared before panel, whose initializer already uses it.
    UiKit kit;
    engine::Object* panel;
    float w = PanelWidth, h = PanelHeight, inset, buttonY, halfWidth;

    explicit Panel(engine::Object& root, const char* titleKey, const char* textKey)
        : kit(root.GetWorld()), panel(&kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject()) {
        const engine::Theme& theme = kit.Theme();
        inset = theme.padding;
        buttonY = h - theme.buttonHeight - 28;
        // Three insets frame two buttons. With a padding of 20 each is (440 - 60) / 2 = 190 wide,
        // the left from 20 to 210 and the right from 230 to 420.
        halfWidth = (w - 3 * inset) / 2;
        // The title sits below the corner's close button.
        kit.Label("Title", panel, {inset, 54, w - 2 * inset, 48}, titleKey, theme.textSizes.title, theme.colors.text, true);
        // Without a text key the space from 110 down is free for value rows.
        if (textKey != nullptr) {
            kit.Label("Text", panel, {inset, 110, w - 2 * inset, 72}, textKey, theme.textSizes.body, theme.colors.textMuted);
        }
    }
    // Creates the label with its key's text; the number follows through SetNumber when the screen
    // is shown.
    engine::ComponentHandle<LocalizableText> Value(const char* name, float y, const char* key) {
        const engine::Theme& theme = kit.Theme();
        return engine::ComponentHandle<LocalizableText>(
            kit.Label(name, panel, {inset, y, w - 2 * inset, 36}, key, theme.textSizes.body, theme.colors.text, true));
    }
    engine::ComponentHandle<StatefulButton> Left(const char* name, const char* key, const char* id) {
        return engine::ComponentHandle<StatefulButton>(kit.Button(
            name, panel, {inset, buttonY, halfWidth, kit.Theme().buttonHeight}, kit.Theme().secondaryButton, key, id));
    }
    engine::ComponentHandle<StatefulButton> Right(const char* name, const char* key, const char* id) {
        return engine::ComponentHandle<StatefulButton>(kit.Button(name, panel,
                                                                  {2 * inset + halfWidth, buttonY, halfWidth, kit.Theme().buttonHeight},
                                                                  kit.Theme().primaryButton, key, id));
    }
    // Sits in the same row as Left and Right, from 110 to 330, so it would overlap them; a panel
    // uses either this or the pair.
    engine::ComponentHandle<StatefulButton> Centre(const char* name, const char* key, const char* id) {
        const float width = 220;
        return engine::ComponentHandle<StatefulButton>(kit.Button(
            name, panel, {(w - width) / 2, buttonY, width, kit.Theme().buttonHeight}, kit.Theme().primaryButton, key, id));
    }
    // A small corner button that closes the panel.
    engine::ComponentHandle<StatefulButton> Close(const char* id) {
        // Ends at 8 + 40 = 48, just above the title's top at 54.
        const float width = 110, height = 40;
        return engine::ComponentHandle<StatefulButton>(
            kit.Button("Close", panel, {w - width - 8, 8, width, height}, kit.Theme().secondaryButton, "common.close", id));
    }
};

// The component goes on the root, not on the panel, because the template lookup asks the root
// object for its screen. The screen id is the template's name.
template <class Screen>
Screen* Attach(engine::Object& root) {
    auto* screen = root.AddComponent<Screen>();
    screen->screenId = Screen::TemplateName;
    return screen;
}

// Like the other build functions, this one just stores handles; the clicks are subscribed at the
// first show.
void BuildStart(engine::Object& root) {
    Panel p(root, "minigame.start.title", "minigame.start.text");
    auto* screen = Attach<SymbolMatchStartScreen>(root);
    screen->closeButton = p.Close(Ids::StartClose);
    screen->playButton = p.Centre("Play", "minigame.play", Ids::StartPlay);
}

void BuildPause(engine::Object& root) {
    Panel p(root, "minigame.pause.title", "minigame.pause.text");
    auto* screen = Attach<SymbolMatchPauseScreen>(root);
    screen->closeButton = p.Close(Ids::PauseClose);
    screen->leaveButton = p.Left("Leave", "minigame.leave", Ids::PauseLeave);
    screen->continueButton = p.Right("Continue", "minigame.continue", Ids::PauseContinue);
    // An app pause opens this screen by itself, so no tutorial step may lock the player under it.
    for (StatefulButton* button : {screen->closeButton.Get(), screen->leaveButton.Get(), screen->continueButton.Get()}) {
        if (button != nullptr) button->ignoreTutorial = true;
    }
}

void BuildContinue(engine::Object& root) {
    Panel p(root, "minigame.continue.title", "minigame.continue.text");
    auto* screen = Attach<SymbolMatchContinueScreen>(root);
    screen->leaveButton = p.Left("Leave", "minigame.leave", Ids::ContinueLeave);
    screen->playButton = p.Right("Play", "minigame.play", Ids::ContinuePlay);
}

void BuildScore(engine::Object& root) {
    Panel p(root, "minigame.score.title", nullptr);
    auto* screen = Attach<SymbolMatchScoreScreen>(root);
    // The three parts of the sum are 36 apart, exactly one row height, so they touch; the reward
    // at 226 follows after a gap of 8.
    screen->score = p.Value("Score", 110, "minigame.score.score");
    screen->bonus = p.Value("Bonus", 146, "minigame.score.bonus");
    screen->finalScore = p.Value("FinalScore", 182, "minigame.score.final");
    screen->microchipReward = p.Value("Microchips", 226, "minigame.won");
    screen->takeButton = p.Centre("Take", "common.take", Ids::ScoreTake);
}

void BuildNoEnergy(engine::Object& root) {
    Panel p(root, "minigame.no_energy.title", "minigame.no_energy.text");
    auto* screen = Attach<SymbolMatchNoEnergyScreen>(root);
    // Placed below the text block, which ends at 110 + 72 = 182.
    screen->energyAmount = p.Value("Energy", 190, "minigame.no_energy.amount");
    screen->leaveButton = p.Left("Leave", "minigame.leave", Ids::NoEnergyLeave);
    screen->shopButton = p.Right("Shop", "minigame.no_energy.shop", Ids::NoEnergyShop);
}

void BuildAd(engine::Object& root) {
    Panel p(root, "minigame.ad.title", nullptr);
    auto* screen = Attach<SymbolMatchAdScreen>(root);
    screen->microchipRewardAmount = p.Value("Extra", 120, "minigame.ad.text");
    screen->microchipRewardButtonAmount = p.Value("ButtonExtra", 190, "minigame.ad.amount");
    screen->takeButton = p.Left("Take", "minigame.ad.take", Ids::AdTake);
    screen->watchButton = p.Right("Watch", "common.watch_video", Ids::AdWatch);
}

void BuildAdReward(engine::Object& root) {
    Panel p(root, "minigame.ad_reward.title", nullptr);
    auto* screen = Attach<SymbolMatchAdRewardScreen>(root);
    screen->microchipReward = p.Value("Microchips", 150, "minigame.won");
    screen->takeButton = p.Centre("Take", "common.take", Ids::AdRewardTake);
}

// A label that is gone or was never set is skipped.
void SetNumber(const engine::ComponentHandle<LocalizableText>& label, std::int32_t value) {
    if (LocalizableText* text = label.Get()) text->SetText(static_cast<int>(value));
}

}  // namespace

void SymbolMatchScreens::Register(engine::TemplateRegistry& templates) {
    struct Entry {
        const char* name;
        void (*build)(engine::Object&);
    };
    // Pairs each screen's own TemplateName with its builder. A new screen needs an entry here, or
    // looking up its template by name finds nothing.
    static constexpr Entry Entries[] = {
        {SymbolMatchStartScreen::TemplateName, BuildStart},       {SymbolMatchPauseScreen::TemplateName, BuildPause},
        {SymbolMatchContinueScreen::TemplateName, BuildContinue}, {SymbolMatchScoreScreen::TemplateName, BuildScore},
        {SymbolMatchNoEnergyScreen::TemplateName, BuildNoEnergy}, {SymbolMatchAdScreen::TemplateName, BuildAd},
        {SymbolMatchAdRewardScreen::TemplateName, BuildAdReward},
    };
    for (const Entry& entry : Entries) {
        // A name already taken keeps its first template, which makes repeated calls harmless.
        if (templates.Has(entry.name)) continue;
        templates.Register(entry.name, entry.build);
    }
}

void SymbolMatchStartScreen::SubscribeButtons() {
    OnClick(playButton, [this] { Answer(true); });
    OnClick(closeButton, [this] { Answer(false); });
}

// True means leaving here, while on the start and continue screens it means playing. The back
// key's false therefore carries on with the game.
void SymbolMatchPauseScreen::SubscribeButtons() {
    OnClick(leaveButton, [this] { Answer(true); });
    OnClick(continueButton, [this] { Answer(false); });
    OnClick(closeButton, [this] { Answer(false); });
}

void SymbolMatchContinueScreen::SubscribeButtons() {
    OnClick(playButton, [this] { Answer(true); });
    OnClick(leaveButton, [this] { Answer(false); });
}

void SymbolMatchScoreScreen::OnShow(bool firstTime) {
    // Comes first so that the buttons and the back key work even when there is no config to show.
    SymbolMatchModalScreen::OnShow(firstTime);
    if (config == nullptr) return;
    SetNumber(score, config->score);
    SetNumber(bonus, config->bonus);
    // Both parts are capped below the int32 maximum only one by one, so the sum saturates here.
    const std::int64_t sum = std::int64_t{config->score} + config->bonus;
    // A score of 2,000,000,000 and a bonus of 500,000,000 add up to 2,500,000,000 in 64 bits and
    // are shown as 2,147,483,647. Widening one operand before the addition is what prevents the
    // overflow.
    SetNumber(finalScore, static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX)));
    SetNumber(microchipReward, config->microchipReward);
}

void SymbolMatchScoreScreen::SubscribeButtons() { OnClick(takeButton, [this] { Answer(); }); }

void SymbolMatchNoEnergyScreen::OnShow(bool firstTime) {
    SymbolMatchModalScreen::OnShow(firstTime);
    // The amount is read at the first show and not refreshed when the screen is shown again.
    if (!firstTime) return;
    SetNumber(energyAmount, TransactionDBManager::Instance().Inventory().currencies.GetEnergy(TimeManager::UtcNow()));
}

void SymbolMatchNoEnergyScreen::SubscribeButtons() {
    OnClick(shopButton, [this] { Answer(true); });
    OnClick(leaveButton, [this] { Answer(false); });
}

void SymbolMatchAdScreen::OnShow(bool firstTime) {
    SymbolMatchModalScreen::OnShow(firstTime);
    // Both labels carry the same amount, and the flag keeps them from being written twice.
    if (firstTime && config != nullptr && !labelsFilled) {
        SetNumber(microchipRewardAmount, config->microchipExtraReward);
        SetNumber(microchipRewardButtonAmount, config->microchipExtraReward);
        labelsFilled = true;
    }
    ShowWatchAvailability();
}

// An ad can become available or run out while the offer is open, so the button is checked again on
// each update.
void SymbolMatchAdScreen::OnUpdate(double deltaSeconds) {
    SymbolMatchModalScreen::OnUpdate(deltaSeconds);
    ShowWatchAvailability();
}

// The marker also dies with the object, but clearing it here covers the time between this call and
// the object's release, when a callback could still lock it.
void SymbolMatchAdScreen::OnDestroy() {
    SymbolMatchModalScreen::OnDestroy();
    *alive = false;
}

void SymbolMatchAdScreen::SubscribeButtons() {
    OnClick(takeButton, [this] { Take(); });
    OnClick(watchButton, [this] { Watch(); });
}

void SymbolMatchAdScreen::ShowWatchAvailability() {
    // Once a video has been requested the button's state belongs to Watch and OnVideoEnded;
    // without this the next update could switch it on again during the video.
    if (blockAdsButton) return;
    StatefulButton* watch = watchButton.Get();
    if (watch == nullptr) return;
    const bool available = RewardedAdsManager::Instance().IsRewardedAdAvailable();
    // Sets the state just when it differs, since this runs on every update.
    if (watch->State() != available) watch->SetState(available);
}

void SymbolMatchAdScreen::Take() {
    // The back key arrives here as well, so disabling the take button alone would not stop an
    // answer during the video.
    if (blockTakeButton) return;
    Answer(false);
}

void SymbolMatchAdScreen::Watch() {
    // Availability is asked again because it may have changed since the button was last updated.
    // Nothing in this class clears blockAdsButton, so one screen requests at most one video.
    if (blockAdsButton || !RewardedAdsManager::Instance().IsRewardedAdAvailable()) return;
    // Both flags are set before the ad is requested, so they already hold if the callback comes
    // from within that call.
    blockAdsButton = true;
    blockTakeButton = true;
    if (StatefulButton* watch = watchButton.Get()) watch->SetState(false);
    if (StatefulButton* take = takeButton.Get()) take->SetState(false);
    // The lambda holds the marker weakly, so it does not prolong its life, and touches this only
    // after the marker has proved the screen is still there.
    const std::weak_ptr<bool> living = alive;
    RewardedAdsManager::Instance().ShowRewardedAd(Placement, [this, living](bool paidOut) {
        const std::shared_ptr<bool> still = living.lock();
        if (still == nullptr || !*still) return;
        OnVideoEnded(paidOut);
    });
}

void SymbolMatchAdScreen::OnVideoEnded(bool paidOut) {
    if (StatefulButton* take = takeButton.Get()) take->SetState(true);
    // After Watch the flag is still set, so the watch button stays off.
    if (StatefulButton* watch = watchButton.Get()) watch->SetState(!blockAdsButton);
    // Answers through the config directly, because Take would be stopped by blockTakeButton. False
    // reports a video that ended without paying out.
    if (config != nullptr) config->CallClosedCallback(paidOut);
}

void SymbolMatchAdRewardScreen::OnShow(bool firstTime) {
    SymbolMatchModalScreen::OnShow(firstTime);
    // Written on each show, not just the first, so the label follows the config's current value.
    if (config != nullptr) SetNumber(microchipReward, config->microchipReward);
}

// The config has no yes or no to report, so the answer carries no value.
void SymbolMatchAdRewardScreen::SubscribeButtons() { OnClick(takeButton, [this] { Answer(); }); }
