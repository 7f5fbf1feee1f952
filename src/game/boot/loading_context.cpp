/*
 * Runs one routine that sets up the backend services, then holds the scene change until the
 * movie's end callback has raised introEnded.
 */
#include "game/boot/loading_context.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object_handle.h"
#include "game/backend_services.h"
#include "platform/movie_player.h"

void LoadingContext::OnStart() { StartRoutine(Run()); }

void LoadingContext::PlayIntro() {
    // Cleared before Play, so an end reported during the call is not lost.
    introEnded = false;
    platform::Movies().Play({.file = IntroMovie, .blackBackground = true, .showControls = false, .keepAspectRatio = true},
                            [self = engine::ComponentHandle<LoadingContext>(this)] {
                                if (LoadingContext* loading = self.Get()) loading->introEnded = true;
                            });
}

engine::Routine LoadingContext::Run() {
    IBackendSocketService::Instance().SetSocketURL(IBackendAddress::Instance().KestrelSocketURL());
    IRemoteConfigService::Instance().Initialize();

    // A full-screen movie holds the app until it has ended.
    PlayIntro();
    // Polled once per frame; the callback only sets the flag, and the scene is loaded from this
    // routine.
    co_await engine::WaitUntil([this] { return introEnded; });

    co_await engine::NextFrame{};
    GetEngine().Scenes().LoadScene(PreBootScene);
}
