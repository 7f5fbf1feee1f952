#pragma once
// The first scene's component: points the backend socket at the configured address, starts the
// remote configuration, plays the intro movie and then loads "preboot".

#include "engine/core/component.h"
#include "engine/core/routine.h"

class LoadingContext : public engine::Component {
public:
    static constexpr const char* IntroMovie = "Intro.mp4";
    static constexpr const char* PreBootScene = "preboot";

protected:
    void OnStart() override;

private:
    engine::Routine Run();
    void PlayIntro();

    bool introEnded = false;
};
