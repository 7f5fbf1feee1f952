#pragma once
// The prompt that asks the player to rate the game. After a ship purchase, or a settled absence of
// two hours or more, and once enough time passed since the last answered prompt, the prompt is
// queued; it shows as soon as no menu screen is open. Four or five stars open the store page, one
// to three offer a feedback mail to the support address; every answer is recorded with a
// RatingTransaction, and the prompt stops after a rating or `maxPopupCount` answers.
//
// A component of the tower scene with one live instance, installed as the hub's rating check.
// Main thread only.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/balancing/application_links.h"
#include "game/rating/rating_prompt_settings.h"
#include "game/tower/rating_check.h"
#include "ui/framework/i_screen.h"

class RatingContext final : public engine::Component, public IRatingCheck {
public:
    static RatingContext* Instance() { return instance; }

    // Set by the scene's builder before the component is created.
    engine::ComponentHandle<IScreen> ratingInteractiveScreen;
    engine::ComponentHandle<IScreen> ratingFeedbackScreen;
    std::shared_ptr<const ApplicationLinks> link;
    RatingPromptSettings settings;

    // Queues the prompt when it is due.
    void CheckRatingPopup() override;
    bool QueuedPopup() const { return queuedPopup; }

    // The feedback mail's address line: "mailto:" + email + "?subject=" + the product name (and
    // " Feedback " + the player's handle when there is one), its blanks written "%20".
    static std::string FeedbackMailUrl(const std::string& email, const std::string& productName, bool hasHandle,
                                       const std::string& handle);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void showPopup();
    void onRatingAnswer(std::int32_t stars);
    void onFeedbackAnswer(bool send);

    static RatingContext* instance;

    bool queuedPopup = false;
};
