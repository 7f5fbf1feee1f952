/*
 * Runs one visit to the mini-game, from the first screen to the return to the tower. Each screen
 * is pushed with a callback that pops it and picks the next step, so the flow is a chain of
 * answers: start, round, score, continue or no energy, and perhaps a video offer. The round's
 * transaction is made when a round starts and applied when it finishes or is given up; while it is
 * held, no other round can start. `leaving` closes the flow to new rounds, and `switchedToTower`
 * lets the switch happen once.
 */
#include "minigame/symbol_match_context.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/tower/tower_screen_configs.h"
#include "game/tutorial_services.h"
#include "minigame/symbol_match_rewards.h"
#include "minigame/symbol_match_screens.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/fx_layer_manager.h"
#include "ui/framework/screen_controller.h"

SymbolMatchContext* SymbolMatchContext::instance = nullptr;
Logger SymbolMatchContext::log("SymbolMatchContext");

namespace {

// Pushes a fresh config of the screen's type on the menu layer with `answer` as its callback.
template <class Config, class Answer>
void PushScreen(const engine::ComponentHandle<IScreen>& screen, Answer answer, std::shared_ptr<Config> config = nullptr) {
    ScreenController* menu = ScreenController::MenuInstance();
    IScreen* target = screen.Get();
    if (menu == nullptr || target == nullptr) return;
    if (config == nullptr) config = std::make_shared<Config>();
    // The callback's type comes from the config: some screens answer with a bool, others only
    // report that they were closed. That is why `Answer` is a template parameter.
    config->ClosedCallback = std::move(answer);
    menu->PushScreen(target, config);
}

}  // namespace

void SymbolMatchContext::OnCreate() {
    // A second context destroys its own object and leaves the first in place. OnStart and
    // OnDestroy compare against `instance` too, so the duplicate neither shows screens nor clears
    // the first one's registration.
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    ISymbolMatchTutorialHost::SetInstance(this);
}

void SymbolMatchContext::OnStart() {
    if (instance != this) return;
    BackButtonStack::Instance().SetContextCallback(engine::Action::Bind(this, &SymbolMatchContext::onBackButton));
    // Remembered so that OnDestroy removes the callback only if this context added it.
    hearsBackKey = true;
    SymbolMatchGame* round = game.Get();
    if (round == nullptr || balancing == nullptr || !round->HasPlayableSymbols()) {
        // Without a round the scene has nothing to offer; the game's log names what is missing.
        log.Error("The mini-game cannot be played; back to the tower.");
        // Set before the switch, so a back key pressed from now on no longer opens the pause
        // screen.
        leaving = true;
        switchToTower();
        return;
    }
    roundFinished = round->RoundFinished.Subscribe(engine::Action::Bind(this, &SymbolMatchContext::onRoundFinished));
    // Energy is checked before the tutorial: below one whole energy the no-energy screen comes up
    // even while a tutorial is running.
    if (WholeEnergy() < 1) {
        showNoEnergyScreen();
        return;
    }
    // A running tutorial starts the round through its script.
    const TutorialContext* tutorial = TutorialContext::Instance();
    if (tutorial == nullptr || !tutorial->TutorialIsActive()) showStartScreen();
}

void SymbolMatchContext::OnDestroy() {
    if (hearsBackKey) BackButtonStack::Instance().RemoveContextCallback(engine::Action::Bind(this, &SymbolMatchContext::onBackButton));
    hearsBackKey = false;
    // Dropping the subscription ends the round's calls into this object before it goes away.
    roundFinished = {};
    if (instance == this) instance = nullptr;
    if (ISymbolMatchTutorialHost::Instance() == this) ISymbolMatchTutorialHost::SetInstance(nullptr);
}

// Only the way into the background matters. Coming back does not restart the clock; the pause
// screen waits for the player's answer. A clock that is already paused is left alone.
void SymbolMatchContext::OnAppPause(bool paused) {
    if (!paused) return;
    const SymbolMatchGame* round = game.Get();
    if (round != nullptr && round->IsGameActive() && !round->IsTimerPaused()) ShowPauseGameScreen();
}

// Needs `balancing` to be set. OnStart and holdRoundRecord check it before a round can lead here.
const GlobalMiniGameBalancing& SymbolMatchContext::MiniGameBalancing() const { return balancing->MiniGame(); }

std::int32_t SymbolMatchContext::WholeEnergy() {
    return TransactionDBManager::Instance().Inventory().currencies.GetEnergy(TimeManager::UtcNow());
}

void SymbolMatchContext::Pop(const engine::ComponentHandle<IScreen>& screen) {
    if (ScreenController* menu = ScreenController::MenuInstance(); menu != nullptr && screen.Get() != nullptr) {
        menu->PopScreen(screen.Get());
    }
}

// Makes the record of a new round but does not apply it; that happens when the round ends. False
// means that nothing was made and the caller must not start a round.
bool SymbolMatchContext::holdRoundRecord() {
    if (leaving || game.Get() == nullptr || balancing == nullptr) return false;
    // One time for both the energy and the record, so that they describe the same moment.
    const engine::DateTime now = TimeManager::UtcNow();
    // A round can only start below one energy from a script; the stored energy stays at 0 then.
    const float energyValue = std::max(0.0f, TransactionDBManager::Instance().Inventory().currencies.CalculateModifyEnergy(-1, now));
    gameTransaction = std::make_unique<PlayMiniGameTransaction>(energyValue, now);
    return true;
}

// A record still held means that the previous round is not booked yet, so a second play answer
// starts nothing.
void SymbolMatchContext::startGame() {
    if (gameTransaction != nullptr || game.Get() == nullptr || game.Get()->IsGameActive()) return;
    // The record has to exist before the round starts, because onRoundFinished pays nothing
    // without one.
    if (!holdRoundRecord()) return;
    game.Get()->StartGame(MiniGameBalancing());
}

// The script supplies the board and the code, and no whole energy is asked for. `game` needs no
// check of its own here, since holdRoundRecord has just made it.
void SymbolMatchContext::StartTutorial(const SymbolList& board, const SymbolList& code) {
    if (gameTransaction != nullptr || !holdRoundRecord()) return;
    game.Get()->StartTutorial(board, code, MiniGameBalancing());
}

void SymbolMatchContext::ResumeGame() {
    if (SymbolMatchGame* round = game.Get()) round->SetTimerPaused(false);
}

// Books the round first and shows the result afterwards, so the score screen names the reward that
// was really paid. It is reached only through the game's own event, hence the unchecked `game`.
void SymbolMatchContext::onRoundFinished() {
    const SymbolMatchGame& round = *game.Get();
    const std::int32_t score = round.Score(), bonus = round.BonusScore();
    std::int32_t reward = MicrochipReward(score, bonus, MiniGameBalancing().ScoreForMicrochip());
    if (gameTransaction != nullptr) {
        // The reward has to be in the record before the record is applied.
        gameTransaction->SetMicroChips(reward);
        if (!TransactionDBManager::Instance().ApplyTransaction(*gameTransaction)) {
            log.Error("The round's record was refused; its microchips are not paid.");
            // A refused record shows a reward of 0 and adds nothing to the total that the video
            // offer is based on.
            reward = 0;
        }
        gameTransaction.reset();
    } else {
        reward = 0;
    }
    // Added in 64 bits and then capped: 2147483000 + 1000 would overflow 32 bits and becomes
    // 2147483647 instead.
    totalMicrochipReward = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{totalMicrochipReward} + reward, INT32_MAX));
    FXLayerManager* fx = FXLayerManager::Instance();
    // Captures the three numbers by value, since the animation may call this after onRoundFinished
    // has returned.
    const auto show = [this, score, bonus, reward] { showRewardScreen(score, bonus, reward); };
    // Without an effects layer, or when it answers false, the score screen is shown directly, so
    // the flow goes on either way.
    if (fx == nullptr || !fx->PlayMissionFinishedAnimation(engine::Action::Lambda(show, this))) show();
}

void SymbolMatchContext::showRewardScreen(std::int32_t score, std::int32_t bonus, std::int32_t reward) {
    if (leaving) return;
    auto config = std::make_shared<SymbolMatchScoreScreenConfig>();
    config->score = score;
    config->bonus = bonus;
    config->microchipReward = reward;
    PushScreen<SymbolMatchScoreScreenConfig>(
        scoreScreen,
        [this] {
            Pop(scoreScreen);
            showContinueOrNoEnergyScreen();
        },
        config);
}

// Reads the energy anew on each call, as the round, the shop or the passing of time may have
// changed it.
void SymbolMatchContext::showContinueOrNoEnergyScreen() {
    if (WholeEnergy() < 1) {
        showNoEnergyScreen();
    } else {
        showContinueScreen();
    }
}

void SymbolMatchContext::showStartScreen() {
    PushScreen<SymbolMatchStartScreenConfig>(startScreen, [this](bool play) {
        Pop(startScreen);
        if (play) {
            startGame();
            return;
        }
        // This screen is shown only from OnStart, so closing it goes straight to the tower without
        // a video offer.
        if (leaving) return;
        leaving = true;
        switchToTower();
    });
}

void SymbolMatchContext::showContinueScreen() {
    PushScreen<SymbolMatchContinueScreenConfig>(continueScreen, [this](bool play) {
        Pop(continueScreen);
        if (play) {
            startGame();
        } else {
            showVideoRewardScreenAndLeave();
        }
    });
}

void SymbolMatchContext::showNoEnergyScreen() {
    PushScreen<SymbolMatchNoEnergyScreenConfig>(noEnergyScreen, [this](bool shop) {
        Pop(noEnergyScreen);
        if (!shop) {
            showVideoRewardScreenAndLeave();
            return;
        }
        // The shop opens on its energy section; closing it comes back to what the energy allows.
        engine::Object* shopAsset = GetEngine().Templates().Asset(PremiumShopScreenTemplate);
        const engine::ComponentHandle<IScreen> shopScreen(shopAsset != nullptr ? shopAsset->GetComponent<IScreen>() : nullptr);
        // With no shop to open, the player gets the screen that fits the energy again, and from
        // there can still leave.
        if (shopScreen.Get() == nullptr) {
            showContinueOrNoEnergyScreen();
            return;
        }
        auto config = std::make_shared<PremiumShopScreenConfig>();
        config->type = ShopType::Energy;
        // The callback holds its own copy of `shopScreen`, because the local one is gone by the
        // time the shop closes.
        PushScreen<PremiumShopScreenConfig>(
            shopScreen,
            [this, shopScreen] {
                Pop(shopScreen);
                showContinueOrNoEnergyScreen();
            },
            config);
    });
}

void SymbolMatchContext::ShowPauseGameScreen() {
    if (leaving || pauseScreenShown) return;
    if (SymbolMatchGame* round = game.Get()) round->SetTimerPaused(true);
    // Set before the push, so a back key and an app pause arriving together open one pause screen.
    // The answer clears it again.
    pauseScreenShown = true;
    PushScreen<SymbolMatchPauseScreenConfig>(pauseScreen, [this](bool leave) {
        Pop(pauseScreen);
        pauseScreenShown = false;
        if (leave) {
            cancelGameAndLeave();
        } else if (SymbolMatchGame* round = game.Get()) {
            round->SetTimerPaused(false);
        }
    });
}

// A round given up is still booked, with its energy and 0 microchips. A refused record is logged
// but does not keep the player here.
void SymbolMatchContext::cancelGameAndLeave() {
    if (leaving) return;
    if (gameTransaction != nullptr) {
        gameTransaction->SetMicroChips(0);
        if (!TransactionDBManager::Instance().ApplyTransaction(*gameTransaction)) log.Error("The left round's record was refused.");
        gameTransaction.reset();
    }
    showVideoRewardScreenAndLeave();
}

// The common way out after the start screen. `leaving` is set first, so whatever a screen or the
// round still reports cannot begin a new round or a second offer.
void SymbolMatchContext::showVideoRewardScreenAndLeave() {
    if (leaving) return;
    leaving = true;
    // A round still held ends here, without a score screen.
    roundFinished = {};
    if (SymbolMatchGame* round = game.Get()) round->SetTimerPaused(true);
    // The balancing is read only when something was earned; a total of 0 gives no extra and
    // therefore no offer.
    const std::int32_t extra =
        totalMicrochipReward < 1 ? 0 : VideoExtraReward(totalMicrochipReward, MiniGameBalancing().MicrochipVideoRewardFactor());
    if (extra < 1) {
        switchToTower();
        return;
    }
    auto config = std::make_shared<SymbolMatchAdScreenConfig>();
    config->microchipExtraReward = extra;
    PushScreen<SymbolMatchAdScreenConfig>(
        adScreen,
        [this, extra](bool paidOut) {
            Pop(adScreen);
            if (!paidOut) {
                switchToTower();
                return;
            }
            // The extra is booked before the reward screen appears, so that screen is never shown
            // for a refused record.
            WatchVideoMiniGameTransaction record(extra);
            if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
                log.Error("The video's record was refused; its microchips are not paid.");
                switchToTower();
                return;
            }
            auto reward = std::make_shared<SymbolMatchAdRewardScreenConfig>();
            reward->microchipReward = extra;
            PushScreen<SymbolMatchAdRewardScreenConfig>(
                adRewardScreen,
                [this] {
                    Pop(adRewardScreen);
                    switchToTower();
                },
                reward);
        },
        config);
}

void SymbolMatchContext::switchToTower() {
    if (switchedToTower) return;
    switchedToTower = true;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToLastTower();
}
