/*
 * Reveals two hire candidates that the crew list screen has already drawn, and answers which one
 * was taken and whether a video was watched. The state member drives it: Rolling ends in
 * SelectOne, where A can be taken; a reroll, free or earned with a video through WatchingAd, goes
 * through Rerolling to SelectTwo, where either can be taken. OnUpdate polls the roll animation and
 * makes the moves that follow its end.
 */
#include "ui/menus/crew_member_received_screen.h"

#include "game/ads/rewarded_ads_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "ui/framework/back_button_stack.h"

void CrewMemberReceivedScreen::Init(std::shared_ptr<ScreenData> data) {
    videoOrPremiumResult = VideoResult::None;
    config = std::dynamic_pointer_cast<Config>(std::move(data));
}

void CrewMemberReceivedScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    if (config != nullptr) {
        if (engine::Text* name = AcceptAName.Get()) name->text = config->characterA.Name().value_or(std::string());
        if (engine::Text* name = AcceptBName.Get()) name->text = config->characterB.Name().value_or(std::string());
        if (CrewMemberRollUI* roll = rollUI.Get()) {
            roll->SetBalancing(config->balancing);
            roll->SetCharacterA(config->characterA);
            roll->SetCharacterB(config->characterB);
            state = State::Rolling;
            roll->StartRollAnimation();
        }
    }
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CrewMemberReceivedScreen::onBackButton));
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        catcher->Clicked.Add(engine::Delegate<void(SimpleButton&)>::Bind(this, &CrewMemberReceivedScreen::onClickCatcher));
    }
    if (StatefulButton* button = Reroll.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onReroll));
    }
    if (StatefulButton* button = AcceptA.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onAcceptA));
    }
    if (StatefulButton* button = AcceptB.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onAcceptB));
    }
    updateButtons();
}

void CrewMemberReceivedScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CrewMemberReceivedScreen::onBackButton));
    if (SimpleButton* catcher = ClickCatcher.Get()) {
        catcher->Clicked.Remove(engine::Delegate<void(SimpleButton&)>::Bind(this, &CrewMemberReceivedScreen::onClickCatcher));
    }
    if (StatefulButton* button = Reroll.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onReroll));
    }
    if (StatefulButton* button = AcceptA.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onAcceptA));
    }
    if (StatefulButton* button = AcceptB.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberReceivedScreen::onAcceptB));
    }
}

// Writing false tells a video callback still on its way that the screen is gone, even while the
// flag itself is still held.
void CrewMemberReceivedScreen::OnDestroy() {
    *alive = false;
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CrewMemberReceivedScreen::onBackButton));
    IAnimatedScreen::OnDestroy();
}

// A missing roll UI counts as not playing, so the state moves on regardless. The buttons are
// refreshed before the move, which is why a video reroll opens one update after the roll ends.
void CrewMemberReceivedScreen::OnUpdate(double) {
    updateButtons();
    const CrewMemberRollUI* roll = rollUI.Get();
    const bool playing = roll != nullptr && roll->IsPlaying();
    if (state == State::Rolling && !playing) state = State::SelectOne;
    if (state == State::Rerolling && !playing) state = State::SelectTwo;
}

void CrewMemberReceivedScreen::updateButtons() {
    StatefulButton* button = Reroll.Get();
    if (button == nullptr) return;
    const bool free = config != nullptr && config->isVip;
    const bool enabled = free || (state == State::SelectOne && RewardedAdsManager::Instance().IsRewardedAdAvailable());
    if (button->State() != enabled) button->SetState(enabled);
}

void CrewMemberReceivedScreen::onReroll(StatefulButton&) {
    if (config == nullptr) return;
    if (config->isVip) {
        reroll();
        return;
    }
    if (state != State::SelectOne || !RewardedAdsManager::Instance().IsRewardedAdAvailable()) return;
    // Set before the ad call: a second tap or an accept during the video fails its state check,
    // and an early answer is not overwritten.
    state = State::WatchingAd;
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->BlockIdleReward();
    // The answer may come after the screen is gone; the lambda uses this only if the flag still
    // exists and is true.
    const std::weak_ptr<bool> living = alive;
    RewardedAdsManager::Instance().ShowRewardedAd(AdPlacement, [this, living](bool watched) {
        const std::shared_ptr<bool> still = living.lock();
        if (still != nullptr && *still) onVideo(watched);
    });
}

// Without a watched video the screen returns to SelectOne, so A can still be taken or the reroll
// tried again.
void CrewMemberReceivedScreen::onVideo(bool watched) {
    if (!watched) {
        state = State::SelectOne;
        return;
    }
    videoOrPremiumResult = VideoResult::VideoAd;
    reroll();
}

// No new candidates are drawn here; both were fixed in the config, and this plays the animation
// that leads to SelectTwo.
void CrewMemberReceivedScreen::reroll() {
    state = State::Rerolling;
    if (CrewMemberRollUI* roll = rollUI.Get()) roll->StartRerollAnimation();
}

// The answer makes the list screen pop this one, so nothing should use the screen after the call.
void CrewMemberReceivedScreen::onAcceptA(StatefulButton&) {
    if (config == nullptr || (state != State::SelectOne && state != State::SelectTwo)) return;
    config->CallClosedCallback({videoOrPremiumResult, true});
}

// Open only after a reroll; false in the answer makes the list screen hire characterB.
void CrewMemberReceivedScreen::onAcceptB(StatefulButton&) {
    if (config == nullptr || state != State::SelectTwo) return;
    config->CallClosedCallback({videoOrPremiumResult, false});
}

// Leaves state alone: OnUpdate moves it on once the animation no longer plays.
void CrewMemberReceivedScreen::skipClip() {
    if (state != State::Rolling && state != State::Rerolling) return;
    if (CrewMemberRollUI* roll = rollUI.Get()) roll->StopCurrentAnimation();
}
