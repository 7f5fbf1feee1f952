#pragma once
// The rating prompt's screens:
// - RatingInteractiveScreen: five stars; a star tap lights the stars up to it and shows the rate
//   button, which answers the stars; the close button answers 0. The background and the back key
//   answer 0 only once a star was tapped, and leave the question open before that.
// - RatingFeedbackScreen: whether to write to the support team; only its feedback button says yes.
// - RatingScreen: the plain question to rate the game; only its rate button says yes.
// Each answers once per push.
//
//   RatingScreens::Register(engine.Templates());

#include <array>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "game/rating/rating_screen_configs.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

namespace RatingScreens {

inline constexpr const char* Interactive = "RatingInteractiveScreen";
inline constexpr const char* Feedback = "RatingFeedbackScreen";
inline constexpr const char* Simple = "RatingScreen";

void Register(engine::TemplateRegistry& templates);

}  // namespace RatingScreens

// One star of the star question: a click raises Clicked with the star's number.
class RatingInteractiveButton final : public engine::Component {
public:
    engine::ComponentHandle<StatefulButton> button;
    engine::Event<int> Clicked;

    void SetConfig(int starCount) { stars = starCount; }
    int Stars() const { return stars; }
    void OnShow();
    void OnHide();

private:
    int stars = 0;
    engine::Subscription click;
};

class RatingInteractiveScreen final : public IAnimatedScreen {
public:
    using Config = RatingInteractiveScreenConfig;
    static constexpr int StarCount = 5;

    engine::ComponentHandle<SimpleButton> clickCatcher;
    std::array<engine::ComponentHandle<RatingInteractiveButton>, StarCount> starButtons;
    std::array<engine::ObjectHandle, StarCount> activeStars;
    engine::ObjectHandle ActionsContainer;
    engine::ComponentHandle<StatefulButton> rateButton;
    engine::ComponentHandle<StatefulButton> closeButton;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    int SelectedStars() const { return selectedStars; }

protected:
    void OnDestroy() override;

private:
    void onStar(int stars);
    // The background and the back key: a dismissal once a star was chosen, nothing before.
    void onDismiss();
    void Answer(std::int32_t stars);
    void StopHearingBackKey();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
    int selectedStars = 0;
};

// The shape both yes-or-no rating questions share: the yes button answers true; the close button,
// the background and the back key answer false.
class RatingQuestionScreen : public IAnimatedScreen {
public:
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;
    virtual StatefulButton* YesButton() const = 0;
    virtual void Answer(bool yes) = 0;

private:
    void onBack() { Answer(false); }
    void StopHearingBackKey();

    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};

class RatingFeedbackScreen final : public RatingQuestionScreen {
public:
    using Config = RatingFeedbackScreenConfig;

    engine::ComponentHandle<StatefulButton> feedbackButton;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }

protected:
    StatefulButton* YesButton() const override { return feedbackButton.Get(); }
    void Answer(bool yes) override {
        if (config != nullptr) config->CallClosedCallback(yes);
    }

private:
    std::shared_ptr<Config> config;
};

class RatingScreen final : public RatingQuestionScreen {
public:
    using Config = RatingScreenConfig;

    engine::ComponentHandle<StatefulButton> rateButton;

    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(data); }

protected:
    StatefulButton* YesButton() const override { return rateButton.Get(); }
    void Answer(bool yes) override {
        if (config != nullptr) config->CallClosedCallback(yes);
    }

private:
    std::shared_ptr<Config> config;
};
