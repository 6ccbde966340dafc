/*
 * Turns one SDL event at a time into calls on the engine and tells the caller, through the
 * returned Outcome, whether to quit or redraw. Mouse and finger positions arrive in different
 * units, so each has its own conversion to output pixels before the Letterbox maps them to UI
 * units. No state is kept between events: mouse drags rely on the button mask carried by each
 * motion event, and the caller must pass the Letterbox and scale that match the current window.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "platform/sdl/Letterbox.h"

namespace platform {

namespace {

// SDL reports the mouse in window points; at a scale of 2 the point (100, 50) becomes pixel (200,
// 100) before the mapping.
engine::Vec2 MouseToUi(int x, int y, const Letterbox& box, engine::Vec2 windowToPixels) {
    return box.ToUi({static_cast<float>(x) * windowToPixels.x, static_cast<float>(y) * windowToPixels.y});
}

// Multiplying by the output size in pixels makes a window scale unnecessary: 0.5 of a 1920-pixel
// width is 960.
engine::Vec2 FingerToUi(float x, float y, const Letterbox& box) {
    // Touch positions are fractions of the window.
    return box.ToUi({x * static_cast<float>(box.OutputWidth()), y * static_cast<float>(box.OutputHeight())});
}

SdlInput::Outcome HandleWindowEvent(const SDL_WindowEvent& window, engine::Engine& engine) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetAppFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetAppFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.SetAppPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // A window can be maximized without having been minimized, so the engine hears of a
            // resume only when it is paused.
            if (engine.IsAppPaused()) engine.SetAppPaused(false);
            return SdlInput::Outcome::Redraw;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN: return SdlInput::Outcome::Redraw;
        case SDL_WINDOWEVENT_CLOSE: return SdlInput::Outcome::Quit;
        default: break;
    }
    return SdlInput::Outcome::None;
}

}  // namespace

SdlInput::Outcome SdlInput::Handle(const SDL_Event& event, engine::Engine& engine, const Letterbox& box,
                                   engine::Vec2 windowToPixels) {
    switch (event.type) {
        case SDL_QUIT: return Outcome::Quit;
        case SDL_WINDOWEVENT: return HandleWindowEvent(event.window, engine);
        case SDL_APP_WILLENTERBACKGROUND: engine.SetAppPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (engine.IsAppPaused()) engine.SetAppPaused(false);
            break;
        // Touch screens send finger events and, by default, mouse events copied from them;
        // the copies are skipped so a touch taps once.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                engine.PointerDown(MouseToUi(event.button.x, event.button.y, box, windowToPixels));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                engine.PointerUp(MouseToUi(event.button.x, event.button.y, box, windowToPixels));
            break;
        case SDL_MOUSEMOTION:
            // Movement with the left button up is dropped, so the engine gets no hover positions
            // from the mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
                engine.PointerMove(MouseToUi(event.motion.x, event.motion.y, box, windowToPixels));
            break;
        case SDL_FINGERDOWN: engine.PointerDown(FingerToUi(event.tfinger.x, event.tfinger.y, box)); break;
        case SDL_FINGERMOTION: engine.PointerMove(FingerToUi(event.tfinger.x, event.tfinger.y, box)); break;
        case SDL_FINGERUP: engine.PointerUp(FingerToUi(event.tfinger.x, event.tfinger.y, box)); break;
        case SDL_KEYDOWN:
            // Backspace alone passes auto-repeats; a held Escape or arrow key reaches the engine
            // once per press.
            if (event.key.repeat != 0 && event.key.keysym.sym != SDLK_BACKSPACE) break;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: engine.KeyDown(engine::Key::Back); break;
                case SDLK_SPACE: engine.KeyDown(engine::Key::Space); break;
                case SDLK_BACKSPACE: engine.KeyDown(engine::Key::Backspace); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: engine.KeyDown(engine::Key::Return); break;
                case SDLK_LEFT: engine.KeyDown(engine::Key::Left); break;
                case SDLK_RIGHT: engine.KeyDown(engine::Key::Right); break;
                case SDLK_UP: engine.KeyDown(engine::Key::Up); break;
                case SDLK_DOWN: engine.KeyDown(engine::Key::Down); break;
                case SDLK_TAB: engine.KeyDown(engine::Key::Tab); break;
                case SDLK_p: engine.KeyDown(engine::Key::P); break;
                case SDLK_1:
                case SDLK_KP_1: engine.KeyDown(engine::Key::Digit1); break;
                case SDLK_2:
                case SDLK_KP_2: engine.KeyDown(engine::Key::Digit2); break;
                case SDLK_3:
                case SDLK_KP_3: engine.KeyDown(engine::Key::Digit3); break;
                case SDLK_4:
                case SDLK_KP_4: engine.KeyDown(engine::Key::Digit4); break;
                default: break;
            }
            break;
        // Typed characters come as their own event with UTF-8 text, separate from the key events,
        // so pressing Space can reach the engine both as a key and as text.
        case SDL_TEXTINPUT: engine.TextEntered(event.text.text); break;
        default: break;
    }
    return Outcome::None;
}

}  // namespace platform
