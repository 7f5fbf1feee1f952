/*
 * Hand-built SDL events go through SdlInputTranslator::Translate, which returns an InputEvent or
 * an empty optional for events the game has no use for. The first two tests compare those results
 * directly. The last one passes them on through FeedInput to an Input object and checks what a
 * game would see: a click and a released back key.
 */
#include "engine/render/sdl_input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    // SDL_Event is a union, and type tells the reader which member is valid.
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Here buttons is a mask of the buttons held during the move, unlike the single button number in
// MouseButton.
SDL_Event MouseMotion(int x, int y, Uint32 buttons) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

TEST(SdlInputTranslatorTest, MouseStandsForOneFingerInScreenUnits) {
    SdlInputTranslator translator;
    // A window twice the game's size with a 100-pixel bar on the left.
    translator.SetPlacement({2, {100, 0}, Rect{100, 0, 1080, 1920}});

    // The bar is taken off first, then the scale: (300 - 100) / 2 = 100 and 400 / 2 = 200.
    EXPECT_EQ(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 400)),
              (InputEvent{InputEventType::PointerDown, {100, 200}}));
    EXPECT_EQ(translator.Translate(MouseMotion(310, 420, SDL_BUTTON_LMASK)),
              (InputEvent{InputEventType::PointerMove, {105, 210}}));
    EXPECT_EQ(translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 440)),
              (InputEvent{InputEventType::PointerUp, {110, 220}}));

    // The mask is empty, so no button is held and the move is dropped.
    EXPECT_FALSE(translator.Translate(MouseMotion(330, 450, 0)).has_value()) << "hovering is no touch";
    EXPECT_FALSE(translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)).has_value());
}

TEST(SdlInputTranslatorTest, BackAndScrollKeysComeThroughWithoutRepeats) {
    SdlInputTranslator translator;
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // SDL reports the Android back button as SDLK_AC_BACK, which shares Key::Escape with the
    // desktop key.
    for (const Case c : {Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_UP, Key::Up},
                         Case{SDLK_DOWN, Key::Down}, Case{SDLK_c, Key::C}}) {
        EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYDOWN, c.code)), (InputEvent{InputEventType::KeyDown, {}, c.key}));
        EXPECT_EQ(translator.Translate(KeyEvent(SDL_KEYUP, c.code)), (InputEvent{InputEventType::KeyUp, {}, c.key}));
        // A held key makes SDL send further key-down events marked as repeats; they must not
        // become new presses.
        EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, c.code, true)).has_value());
    }
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_a)).has_value());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(quit)->type, InputEventType::Quit);
}

TEST(SdlInputTranslatorTest, FedEventsReachTheEngineInputAsATapAndABackKey) {
    SdlInputTranslator translator;
    Input input;
    int clicks = 0;
    Vec2 clickedAt;
    // The lambda writes to clicks and clickedAt by reference, so both are declared before the
    // subscription and outlive it.
    auto subscription = input.Click.Subscribe(Delegate<void(const PointerEvent&)>::Lambda([&](const PointerEvent& e) {
        ++clicks;
        clickedAt = e.position;
    }));
    for (const SDL_Event& event : {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60),
                                   MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 51, 60),
                                   KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYUP, SDLK_ESCAPE)})
        FeedInput(input, *translator.Translate(event));
    // Both checks come after BeginFrame, so they hold whether the click is raised while feeding or
    // at the start of the frame.
    input.BeginFrame();
    EXPECT_EQ(clicks, 1);
    // Moving one pixel between press and release is still a click, and it reports the release
    // point. No placement was set, so the coordinates arrive unchanged.
    EXPECT_EQ(clickedAt, (Vec2{51, 60}));
    EXPECT_TRUE(input.BackKeyReleased());
}

}  // namespace
}  // namespace engine
