/*
 * Mirrors the sign-in state of GooglePlayPlugin in a few buttons, labels and an icon. Showing
 * subscribes to the buttons and to the plugin's change event, then paints once through updateUI,
 * and a later event or sign-in click paints again. The state is read from the plugin at each paint
 * and no copy is kept here. Hiding drops the subscriptions, so a change that comes while hidden is
 * picked up by the paint in the next OnShow.
 */
#include "ui/menus/game_menu_google_ui.h"

#include "game/platform_services/google_play_plugin.h"

namespace {

using ClickListener = engine::Delegate<void(StatefulButton&)>;

void SetShown(const engine::ObjectHandle& handle, bool shown) {
    if (engine::Object* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

void GameMenuGoogleUI::OnShow() {
    // Ends what an earlier show subscribed, so two shows without a hide between them don't leave
    // two sets in the list.
    listeners.clear();
    if (StatefulButton* button = signInButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGoogleUI::onSignIn)));
    }
    if (StatefulButton* button = leaderboardButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGoogleUI::onLeaderboards)));
    }
    if (StatefulButton* button = achievementsButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGoogleUI::onAchievements)));
    }
    // The adapter's own event, raised once it has taken the service's report in, so the section
    // never reads the state of the report before.
    listeners.push_back(GooglePlayPlugin::Instance().SignInStateChanged.Subscribe(engine::Action::Bind(this, &GameMenuGoogleUI::updateUI)));
    updateUI();
}

void GameMenuGoogleUI::OnHide() { listeners.clear(); }

void GameMenuGoogleUI::updateUI() {
    const GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    const bool signingIn = games.IsSigningIn();
    // The spinner and the icon swap places: during a sign-in the spinner shows, the icon is hidden
    // and the button is off.
    SetShown(spinner, signingIn);
    SetShown(gPlayImage, !signingIn);
    if (StatefulButton* button = signInButton.Get()) button->SetState(!signingIn);
    const bool signedIn = games.IsSignedIn();
    SetShown(signInText, !signedIn);
    SetShown(signOutText, signedIn);
    if (StatefulButton* button = leaderboardButton.Get()) button->SetState(signedIn);
    if (StatefulButton* button = achievementsButton.Get()) button->SetState(signedIn);
    if (LocalizableText* label = userNameLabel.Get()) {
        label->GetObject().SetActive(signedIn);
        if (signedIn) label->SetText(games.DisplayName());
    }
}

void GameMenuGoogleUI::onSignIn(StatefulButton&) {
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    // A click during a running sign-in starts nothing further.
    if (games.IsSigningIn()) return;
    if (games.IsSignedIn()) {
        games.SignOut([] {});
    } else {
        games.SignIn([] {});
    }
    // The callbacks above are empty because the outcome arrives through SignInStateChanged; this
    // paint shows whatever state the plugin reports straight after the request.
    updateUI();
}

void GameMenuGoogleUI::onLeaderboards(StatefulButton&) {
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    if (games.IsSignedIn()) games.ShowLeaderboards();
}

void GameMenuGoogleUI::onAchievements(StatefulButton&) {
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    if (games.IsSignedIn()) games.ShowAchievements();
}
