// SDL2 window backend: presents the framebuffer or the text screen at the program's waits,
// turns SDL key events into the classic key codes, plays tones.
#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend_test_hooks.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/overlay.h"
#include "platform/program.h"
#include "platform/text_screen_image.h"
#include "platform/window_fit.h"

namespace platform {

namespace {

constexpr Uint32 FrameIntervalMs = 1000 / 60;  // never more than 60 frames a second
constexpr Uint32 PollIntervalMs = 2;           // KeyPressed looks at the event queue this often
// The window's close button asks first, on the help line's strip.
constexpr const char* CloseQuestion = "Programm beenden ? <J/N - ESC>";
constexpr int AudioRate = 44100;

// Standard error led to /dev/null for the guard's life. The audio libraries behind SDL report
// a missing sound card there in many lines of their own; the program only counts its tones
// then, and a person at the terminal would take the lines for a fault of the program.
class QuietStdErr {
 public:
  QuietStdErr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStdErr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStdErr(const QuietStdErr&) = delete;
  QuietStdErr& operator=(const QuietStdErr&) = delete;

 private:
  int saved_;
};

using Frame = ScreenImage;

// The function keys by modifier. Alt wins over Ctrl and Ctrl over Shift: Shift-Ctrl with a
// function key is the Ctrl command, the chord that reaches it where the desktop takes Ctrl-F1
// to Ctrl-F4 (or more) for its workspaces.
std::uint8_t FunctionScan(int number, bool shift, bool ctrl, bool alt) {
  const KeyModifier modifier = alt    ? KeyModifier::Alt
                               : ctrl ? KeyModifier::Ctrl
                               : shift ? KeyModifier::Shift
                                       : KeyModifier::None;
  return FunctionKeyScan(number, modifier);
}

struct CursorKey {
  SDL_Keycode key;
  SDL_Keycode keypad;  // the same key on the number block without Num Lock
  std::uint8_t plain, withCtrl;
};
constexpr std::array<CursorKey, 10> CursorKeys = {{
    {SDLK_UP, SDLK_KP_8, ScanUp, ScanCtrlUp},
    {SDLK_DOWN, SDLK_KP_2, ScanDown, ScanCtrlDown},
    {SDLK_LEFT, SDLK_KP_4, ScanLeft, ScanCtrlLeft},
    {SDLK_RIGHT, SDLK_KP_6, ScanRight, ScanCtrlRight},
    {SDLK_HOME, SDLK_KP_7, ScanHome, ScanCtrlHome},
    {SDLK_END, SDLK_KP_1, ScanEnd, ScanCtrlEnd},
    {SDLK_PAGEUP, SDLK_KP_9, ScanPageUp, ScanCtrlPageUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, ScanPageDown, ScanCtrlPageDown},
    {SDLK_INSERT, SDLK_KP_0, ScanInsert, ScanCtrlInsert},
    {SDLK_DELETE, SDLK_KP_PERIOD, ScanDelete, ScanCtrlDelete},
}};

class SdlBackend final : public Backend, public BackendTestHooks {
 public:
  SdlBackend() = default;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // SDL itself stays initialised until the process ends: quitting it unloads the X and D-Bus
  // libraries it opened, which then leave their allocations unreachable, and a later backend
  // (tests switch back and forth) would have to load them again.
  ~SdlBackend() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (window_ != nullptr) SDL_StopTextInput();
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
  }

  bool Init(std::string& why) {
    static bool videoReady = false;
    // SDL would turn SIGINT and SIGTERM into quit events: they are the runtime's Ctrl-Break
    // already, with SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!videoReady && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      return false;
    }
    // Where no display answers, SDL falls back on drivers that show nothing: a window there
    // would wait for keys nobody can type. Only someone who asks for such a driver gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    if (std::getenv("SDL_VIDEODRIVER") == nullptr &&
        (name == "offscreen" || name == "dummy" || name == "evdev")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      why = "kein Bildschirm erreichbar (SDL fand nur den Treiber " + std::string(name) + ")";
      return false;
    }
    videoReady = true;
    // Events of an earlier window must not reach this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
  }

  // A window that could not be opened leaves no keyboard: the program is then driven as
  // headless, so it cannot hang waiting for keys nobody can type.
  bool IsWindow() const override { return !failed_; }

  void Poll() override {
    if (window_ == nullptr) return;
    Uint32 now = SDL_GetTicks();
    if (now - lastPoll_ < PollIntervalMs) return;
    lastPoll_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }

  void Wait(int maxSleepMs) override {
    if (!EnsureWindow()) return;
    SDL_Event event;
    if (maxSleepMs > 0 && SDL_WaitEventTimeout(&event, maxSleepMs)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    lastPoll_ = SDL_GetTicks();
    PresentIfDue(false);
  }

  void Tone(int hz, int durationMs) override {
    if (hz <= 0 || durationMs <= 0 || !EnsureAudio()) return;
    int samples = AudioRate * durationMs / 1000;
    std::vector<Sint16> wave(static_cast<std::size_t>(samples));
    double period = static_cast<double>(AudioRate) / hz;
    for (int i = 0; i < samples; ++i) {
      wave[static_cast<std::size_t>(i)] = std::fmod(i, period) < period / 2 ? 2500 : -2500;
    }
    SDL_QueueAudio(audio_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  }

  void Sleep(int durationMs) override {
    Uint32 end = SDL_GetTicks() + static_cast<Uint32>(durationMs);
    while (true) {
      Uint32 now = SDL_GetTicks();
      if (static_cast<Sint32>(end - now) <= 0) break;
      Wait(static_cast<int>(std::min<Uint32>(end - now, 10)));
    }
  }

  void PresentNow() override {
    if (EnsureWindow()) PresentIfDue(true);
  }

  long PresentCount() const override { return presents_; }

  bool PostTestKey(std::string_view keyName, bool shift, bool ctrl, bool alt) override {
    if (!EnsureWindow()) return false;
    SDL_Keycode key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = static_cast<Uint16>((shift ? KMOD_LSHIFT : 0) |
                                               (ctrl ? KMOD_LCTRL : 0) | (alt ? KMOD_LALT : 0));
    if (SDL_PushEvent(&event) < 0) return false;
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return SDL_PushEvent(&event) >= 0;
  }

  bool PostTestText(std::string_view utf8) override {
    if (!EnsureWindow() || utf8.size() >= SDL_TEXTINPUTEVENT_TEXT_SIZE) return false;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window_);
    std::copy(utf8.begin(), utf8.end(), event.text.text);
    return SDL_PushEvent(&event) >= 0;
  }

  bool PostTestClose() override {
    if (!EnsureWindow()) return false;
    SDL_Event event{};
    event.type = SDL_QUIT;
    return SDL_PushEvent(&event) >= 0;
  }

  bool PostTestMouse(MouseAction action, int windowX, int windowY, int wheel) override {
    if (!EnsureWindow()) return false;
    SDL_Event event{};
    const Uint32 id = SDL_GetWindowID(window_);
    switch (action) {
      case MouseAction::Move:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = id;
        event.motion.x = windowX;
        event.motion.y = windowY;
        break;
      case MouseAction::LeftDown:
      case MouseAction::LeftUp:
      case MouseAction::RightDown:
      case MouseAction::RightUp: {
        const bool down = action == MouseAction::LeftDown || action == MouseAction::RightDown;
        const bool left = action == MouseAction::LeftDown || action == MouseAction::LeftUp;
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = id;
        event.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = windowX;
        event.button.y = windowY;
        break;
      }
      case MouseAction::Wheel:
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = id;
        event.wheel.y = wheel;
        break;
    }
    return SDL_PushEvent(&event) >= 0;
  }

  bool WindowPixel(int x, int y, std::uint32_t& rgb) override {
    if (renderer_ == nullptr || texture_ == nullptr) return false;
    // The frame is drawn again into the back buffer and read there: what the window shows.
    Draw();
    SDL_Rect one{x, y, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
      return false;
    }
    rgb = pixel & 0xFFFFFFu;
    return true;
  }

  bool PictureRect(int& x, int& y, int& width, int& height) const override {
    if (renderer_ == nullptr) return false;
    const PixelRect r = Destination();
    x = r.x;
    y = r.y;
    width = r.width;
    height = r.height;
    return true;
  }

  bool WindowPosition(int& x, int& y) const override {
    if (window_ == nullptr) return false;
    SDL_GetWindowPosition(window_, &x, &y);
    return true;
  }

  bool Fullscreen() const override {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  }

  bool PresentedPixel(int x, int y, std::uint32_t& rgb) const override {
    if (x < 0 || y < 0 || x >= shown_.width || y >= shown_.height) return false;
    rgb = shown_.palette[shown_.pixels[static_cast<std::size_t>(y) * shown_.width + x] & 15];
    return true;
  }

  bool WindowSize(int& width, int& height) const override {
    if (window_ == nullptr) return false;
    SDL_GetWindowSize(window_, &width, &height);
    return true;
  }

 private:
  // The largest content the window will show: the text screen or the graphics mode.
  void LargestContent(int& width, int& height) const {
    GraphicsMode mode;
    if (InGraphics()) {
      mode = CurrentMode();
    } else {
      const char* env = std::getenv("KURVOMAT_MODE");
      if (env == nullptr || !ParseGraphicsMode(env, mode)) mode = GraphicsMode{};
    }
    width = std::max(mode.width, TextScreenWidthPx);
    height = std::max(mode.height, TextScreenHeightPx);
  }

  // The window's one size: the largest content at the first zoom. The usable area leaves out
  // panels and docks, so that the title bar stays on the display.
  bool EnsureWindow() {
    if (window_ != nullptr) return true;
    if (failed_) return false;
    int width = 0, height = 0;
    LargestContent(width, height);
    std::optional<int> usableWidth, usableHeight;
    if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(0, &bounds) == 0) {
      usableWidth = bounds.w;
      usableHeight = bounds.h;
    }
    const int zoom = FirstWindowZoom(width, height, usableWidth, usableHeight,
                                     ParseZoom(std::getenv("KURVOMAT_SCALE")));
    // The screen keeps its pixels unless smoothing is asked for.
    const char* smooth = std::getenv("KURVOMAT_SMOOTH");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY,
                smooth != nullptr && std::string_view(smooth) == "1" ? "linear" : "nearest");
    window_ = SDL_CreateWindow("Kurvomat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width * zoom, height * zoom,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr && window_ != nullptr) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window_ == nullptr || renderer_ == nullptr) {
      StdErr(std::string("Fenster nicht m\x94glich: ") + SDL_GetError() + "\n");
      failed_ = true;
      return false;
    }
    SDL_StartTextInput();
    return true;
  }

  bool EnsureAudio() {
    if (audio_ != 0) return true;
    if (audioFailed_) return false;
    SDL_AudioSpec want{};
    want.freq = AudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    static bool audioReady = false;
    {
      const QuietStdErr quiet;
      if (!audioReady) audioReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      if (audioReady) audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
    if (audio_ == 0) {
      audioFailed_ = true;  // no sound card: tones are only counted
      return false;
    }
    SDL_PauseAudioDevice(audio_, 0);
    return true;
  }

  // Presents when the last frame is at least a frame interval old and the picture changed
  // (or the window system lost it); force presents regardless of both.
  void PresentIfDue(bool force) {
    Uint32 now = SDL_GetTicks();
    if (!force && presents_ > 0 && now - lastPresent_ < FrameIntervalMs) return;
    CaptureScreen(next_, true);
    ApplyOverlay(next_);
    if (!force && !exposed_ && presents_ > 0 && next_ == shown_) return;
    std::swap(next_, shown_);
    exposed_ = false;
    Upload();
    Draw();
    SDL_RenderPresent(renderer_);
    lastPresent_ = now;
    ++presents_;
  }

  void Upload() {
    if (texture_ == nullptr || textureWidth_ != shown_.width || textureHeight_ != shown_.height) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, shown_.width, shown_.height);
      textureWidth_ = shown_.width;
      textureHeight_ = shown_.height;
    }
    if (texture_ == nullptr) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    std::array<std::uint32_t, 16> argb{};
    for (std::size_t i = 0; i < 16; ++i) argb[i] = 0xFF000000u | shown_.palette[i];
    for (int y = 0; y < shown_.height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* src = shown_.pixels.data() + static_cast<std::size_t>(y) * shown_.width;
      for (int x = 0; x < shown_.width; ++x) row[x] = argb[src[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }

  // Where the picture stands in the renderer's output: scaled to fit, aspect kept.
  PixelRect Destination() const {
    int outWidth = 0, outHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
    return FitPicture(outWidth, outHeight, textureWidth_, textureHeight_);
  }

  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const PixelRect r = Destination();
    const SDL_Rect destination{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
  }

  // Ctrl-Pause is Ctrl-Break. While the program is already ending it answers the exit
  // procedure's wait instead, so the window can always be closed.
  void Break() {
    if (ExitInProgress()) {
      DeviceKey(KeyCodeEnter);
    } else {
      SignalBreak();
    }
  }

  // The close button asks on the help line's strip; a second close while it asks, or J, ends
  // the program at once as Ctrl-Break does.
  void CloseRequest() {
    if (ExitInProgress()) {
      DeviceKey(KeyCodeEnter);
    } else if (OverlayLineShown()) {
      EndAtOnce();
    } else {
      ShowOverlayLine(CloseQuestion);
      exposed_ = true;
    }
  }

  void EndAtOnce() {
    HideOverlayLine();
    SignalBreakAtOnce();
  }

  // The keys while the close question shows: J ends, N and Esc go on, others are ignored.
  void AnswerClose(SDL_Keycode key) {
    if (key == SDLK_j) {
      EndAtOnce();
    } else if (key == SDLK_n || key == SDLK_ESCAPE) {
      HideOverlayLine();
      exposed_ = true;
    }
  }

  void ToggleFullscreen() {
    const bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    exposed_ = true;
  }

  // Window points to screen pixels of the picture shown (outside it when the pointer is on a
  // letterbox bar).
  void Mouse(MouseAction action, int windowX, int windowY, int wheel) {
    int winWidth = 0, winHeight = 0, outWidth = 0, outHeight = 0;
    SDL_GetWindowSize(window_, &winWidth, &winHeight);
    SDL_GetRendererOutputSize(renderer_, &outWidth, &outHeight);
    const PixelRect r = Destination();
    MouseEvent event{action, lastMouse_.x, lastMouse_.y, wheel};
    if (action != MouseAction::Wheel && winWidth > 0 && winHeight > 0 && r.width > 0 &&
        r.height > 0) {
      const double outX = (windowX + 0.5) * outWidth / winWidth;
      const double outY = (windowY + 0.5) * outHeight / winHeight;
      event.x = static_cast<int>(std::floor((outX - r.x) * textureWidth_ / r.width));
      event.y = static_cast<int>(std::floor((outY - r.y) * textureHeight_ / r.height));
    }
    lastMouse_ = event;
    if (!OverlayLineShown()) DeviceMouse(event);
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: CloseRequest(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          exposed_ = true;
        }
        // The close button also sends SDL_QUIT, the one event it is answered by.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) DeviceCtrl(false);
        break;
      case SDL_MOUSEMOTION:
        Mouse(MouseAction::Move, event.motion.x, event.motion.y, 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
          Mouse(down ? MouseAction::LeftDown : MouseAction::LeftUp, event.button.x,
                event.button.y, 0);
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
          Mouse(down ? MouseAction::RightDown : MouseAction::RightUp, event.button.x,
                event.button.y, 0);
        }
        break;
      }
      case SDL_MOUSEWHEEL: {
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                          : event.wheel.y;
        if (steps != 0) Mouse(MouseAction::Wheel, 0, 0, steps);
        break;
      }
      case SDL_KEYDOWN:
        if (OverlayLineShown()) {
          AnswerClose(event.key.keysym.sym);
          suppressText_ = true;
          break;
        }
        DeviceCtrl((event.key.keysym.mod & KMOD_CTRL) != 0);
        KeyDown(event.key.keysym);
        break;
      case SDL_KEYUP: DeviceCtrl((event.key.keysym.mod & KMOD_CTRL) != 0); break;
      case SDL_TEXTINPUT: Text(event.text.text); break;
      default: break;
    }
  }

  void KeyDown(const SDL_Keysym& keysym) {
    suppressText_ = false;
    SDL_Keycode key = keysym.sym;
    bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    bool alt = (keysym.mod & KMOD_LALT) != 0;  // the right Alt is AltGr for @, {, [ ...
    bool numLock = (keysym.mod & KMOD_NUM) != 0;

    // The window's own keys: fullscreen on and off.
    if ((key == SDLK_F11 && !shift && !ctrl && !alt) ||
        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
      ToggleFullscreen();
      suppressText_ = true;
      return;
    }
    if (key == SDLK_PRINTSCREEN) {
      DeviceExtendedKey(CtrlFunctionKeyScan(6));  // saves the screen where the program can
      return;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
      DeviceExtendedKey(FunctionScan(key - SDLK_F1 + 1, shift, ctrl, alt));
      return;
    }
    for (const auto& c : CursorKeys) {
      if (key == c.key || (!numLock && key == c.keypad)) {
        DeviceExtendedKey(ctrl ? c.withCtrl : c.plain);
        suppressText_ = true;
        return;
      }
    }
    switch (key) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: DeviceKey(ctrl ? KeyCodeCtrlEnter : KeyCodeEnter); return;
      case SDLK_ESCAPE: DeviceKey(KeyCodeEsc); return;
      case SDLK_BACKSPACE: DeviceKey(ctrl ? KeyCodeCtrlBackspace : KeyCodeBackspace); return;
      case SDLK_TAB:
        if (shift) {
          DeviceExtendedKey(ScanShiftTab);
        } else {
          DeviceKey(KeyCodeTab);
        }
        return;
      case SDLK_PAUSE:
      case SDLK_SCROLLLOCK:
        if (ctrl) Break();
        return;
      default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
      int letter = key - SDLK_a;
      if (alt) {
        DeviceExtendedKey(LetterScanCode[static_cast<std::size_t>(letter)]);
        suppressText_ = true;
      } else if (ctrl && (keysym.mod & KMOD_RALT) == 0) {
        DeviceKey(static_cast<std::uint8_t>(letter + 1));
        suppressText_ = true;
      }
      return;
    }
    if (alt && key >= SDLK_1 && key <= SDLK_9) {
      DeviceExtendedKey(AltDigitScan(key - SDLK_0));
      suppressText_ = true;
    } else if (alt && key == SDLK_0) {
      DeviceExtendedKey(AltDigitScan(0));
      suppressText_ = true;
    }
  }

  // Typed characters arrive as UTF-8 text; those with a code page 437 form become keys.
  void Text(const char* utf8) {
    if (suppressText_) {
      suppressText_ = false;
      return;
    }
    std::string text = utf8;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t len = 1;
      auto lead = static_cast<unsigned char>(text[pos]);
      if (lead >= 0xF0) len = 4;
      else if (lead >= 0xE0) len = 3;
      else if (lead >= 0xC0) len = 2;
      std::string one;
      if (TryUtf8ToCp437(std::string_view(text).substr(pos, len), one) && one.size() == 1 &&
          static_cast<unsigned char>(one[0]) >= 32) {
        DeviceKey(static_cast<std::uint8_t>(one[0]));
      }
      pos += len;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool failed_ = false;
  SDL_AudioDeviceID audio_ = 0;
  bool audioFailed_ = false;
  Frame shown_, next_;
  bool exposed_ = false;
  bool suppressText_ = false;
  MouseEvent lastMouse_;
  Uint32 lastPresent_ = 0, lastPoll_ = 0;
  long presents_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(std::string& why) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Init(why)) return nullptr;
  return backend;
}

}  // namespace platform
