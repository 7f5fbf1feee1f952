#include "engine/render/game_window.h"

#include <SDL.h>
#include <gtest/gtest.h>


namespace engine {
namespace {

// The test environment runs SDL's dummy video driver, which gives windows a surface in memory.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = GameWindow::Open({.title = "test", .width = 54, .height = 96, .scale = 2}, &error);
        if (!window) GTEST_SKIP() << "no window without a video driver: " << error;
    }

    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, DrawsTheGameAreaScaledAndBarsAroundItWhenWidened) {
    DrawList list;
    list.AddRect({0, 0, 27, 96}, Color::Rgb(0xFF0000));  // the left half of the game area
    ASSERT_TRUE(window->Present(list, Color::Rgb(0x0000FF)));
    EXPECT_EQ(window->CurrentPlacement().scale, 2);
    EXPECT_EQ(window->PixelAt(10, 100), Color::Rgb(0xFF0000));
    EXPECT_EQ(window->PixelAt(80, 100), Color::Rgb(0x0000FF));

    // Twice as wide as the game area needs: bars left and right, same scale.
    SDL_SetWindowSize(window->Handle(), 216, 192);
    window->PollEvents();
    ASSERT_TRUE(window->Present(list, Color::Rgb(0x0000FF)));
    const Placement& placement = window->CurrentPlacement();
    EXPECT_EQ(placement.scale, 2);
    EXPECT_EQ(placement.offset, (Vec2{54, 0}));
    EXPECT_EQ(window->PixelAt(20, 100), colors::Black);   // left bar
    EXPECT_EQ(window->PixelAt(60, 100), Color::Rgb(0xFF0000));
    EXPECT_EQ(window->PixelAt(150, 100), Color::Rgb(0x0000FF));
    EXPECT_EQ(window->PixelAt(200, 100), colors::Black);  // right bar
    EXPECT_EQ(Display().screenWidth, 54);
    EXPECT_EQ(Display().screenHeight, 96);
}

TEST_F(GameWindowTest, DrawingIsClippedToTheGameArea) {
    SDL_SetWindowSize(window->Handle(), 216, 192);
    window->PollEvents();
    DrawList list;
    list.AddRect({-100, -100, 400, 400}, colors::White);  // far larger than the game area
    ASSERT_TRUE(window->Present(list, colors::Black));
    EXPECT_EQ(window->PixelAt(20, 100), colors::Black);
    EXPECT_EQ(window->PixelAt(100, 100), colors::White);
}

// The window manager's minimise and restore, as events of this window.
TEST_F(GameWindowTest, TellsWhetherItIsMinimised) {
    const auto send = [this](SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->Handle());
        event.window.event = static_cast<Uint8>(what);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        window->PollEvents();
    };
    EXPECT_FALSE(window->IsMinimized());
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->IsMinimized());
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window->IsMinimized()) << "other window events leave it as it is";
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(window->IsMinimized());
    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_MAXIMIZED);
    EXPECT_FALSE(window->IsMinimized());
}

TEST(GameWindowOpenTest, RefusesAnEmptyGameAreaWithAReason) {
    std::string error;
    EXPECT_EQ(GameWindow::Open({.title = "bad", .width = 0, .height = 10}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
