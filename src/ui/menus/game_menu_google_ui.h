#pragma once
// The game menu's games-service section: one button signs in or out, the leaderboard and
// achievement buttons open the service's views while signed in, and the player's name shows
// while signed in. It follows the service's sign-in status as it changes.

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

class GameMenuGoogleUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> signInButton;
    engine::ComponentHandle<StatefulButton> leaderboardButton;
    engine::ComponentHandle<StatefulButton> achievementsButton;
    engine::ObjectHandle signInText;
    engine::ObjectHandle signOutText;
    engine::ObjectHandle spinner;
    engine::ObjectHandle gPlayImage;
    engine::ComponentHandle<LocalizableText> userNameLabel;

    void OnShow() override;
    void OnHide() override;

private:
    void updateUI();
    void onSignIn(StatefulButton&);
    void onLeaderboards(StatefulButton&);
    void onAchievements(StatefulButton&);

    std::vector<engine::Subscription> listeners;
};
