/*
 * Pushes hand-made events into SDL's real queue and checks what the application's event loop takes
 * out through the platform layer. The helpers build zeroed SDL events, and the test swaps in an
 * SDL platform, drains the queue with TakeEvent and compares the results in order. The queue must
 * be empty before the first push, since the checks go by position.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include "Kernel.h"
#include "Platform.h"
#include "SdlApp.h"

namespace {

// A failed assertion here leaves only this helper; the test itself carries on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 0); }

SDL_Event KeyEvent(Uint8 type, SDLKey sym) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event MotionEvent(Uint16 x, Uint16 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event ButtonEvent(Uint8 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    return e;
}

}  // namespace

// SDL's own queue read through the platform: kinds, key numbers, buttons,
// and a run of motions folded into its last one.
TEST(SdlEvents, QueueAsTheLoopSeesIt) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* why = nullptr;
        ASSERT_TRUE(SdlStart(&why)) << why;
    }
    ASSERT_NE(SDL_SetVideoMode(64, 48, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
    SDL_Event drop;
    // Setting the video mode can queue events of its own, which would shift the positions checked
    // below.
    while (SDL_PollEvent(&drop)) {
    }
    CSdlPlatform sdl;
    CPlatform* saved = platform;
    platform = &sdl;

    Push(MotionEvent(1, 2));
    Push(MotionEvent(3, 4));
    Push(MotionEvent(5, 6));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_KP5));
    Push(KeyEvent(SDL_KEYUP, SDLK_a));
    Push(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    Push(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP));
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);

    std::vector<PlatformEvent> got;
    PlatformEvent ev;
    while (theApp.TakeEvent(ev)) {
        if (ev.type != EV_NONE) got.push_back(ev);
    }
    // Restored before the first assertion that can end the test, so the global never keeps
    // pointing at the local sdl object.
    platform = saved;
    // Eight events went in; the three motions became one, leaving six.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].type, uint32_t(EV_MOTION));
    EXPECT_EQ(got[0].x, 5u);
    EXPECT_EQ(got[0].y, 6u);
    EXPECT_EQ(got[1].type, uint32_t(EV_KEYDOWN));
    // 261 is SDL's number for keypad 5, which the game's translation turns into 32.
    EXPECT_EQ(got[1].key, 261u);
    EXPECT_EQ(TranslateKey(got[1].key), 32u);
    EXPECT_EQ(got[2].type, uint32_t(EV_KEYUP));
    EXPECT_EQ(got[2].key, 97u);
    EXPECT_EQ(got[3].type, uint32_t(EV_BUTTONDOWN));
    EXPECT_EQ(MouseCode(got[3].button), 210u);
    EXPECT_EQ(got[4].type, uint32_t(EV_BUTTONUP));
    // The wheel still arrives as a button event, but its mouse code is 0.
    EXPECT_EQ(MouseCode(got[4].button), 0u);
    EXPECT_EQ(got[5].type, uint32_t(EV_QUIT));
}
