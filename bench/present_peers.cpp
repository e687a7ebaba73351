/*
 * Draws a frame through shared-memory X puts or through SDL2 and times each present in a benchmark
 * loop. Both paths first show the frame once, untimed, and then read the screen back through
 * not_shown. A case enters its timed loop only if that check passes; otherwise it is skipped with
 * the reason as its message. The frame builders supply the pixels that both paths take.
 */
#include "present_peers.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "one_pass.h"
#include "present_pictures.h"
#include "x_screen.h"
#include "xshm_window.h"

namespace tarn_bench {

// A pixel that can't be read comes back as 0, so it fails a probe for a colour and a probe for
// anything but black alike.
bool drawn(Probe probe) {
  const uint32_t pixel = screen_pixel(probe.x, probe.y);
  return probe.shows == 0 ? pixel != 0 : pixel == probe.shows;
}

const char* not_shown(const char* title, const Place& place, Probe probe) {
  if (!shown_on_top(title, place.x, place.y, place.width, place.height))
    return "the window is not on top where it should be";
  if (!drawn(probe)) return "the screen does not show the picture as it should";
  return nullptr;
}

// Both sides must be at least 2, since the card's ramps divide by width - 1 and height - 1.
Frame test_card_frame(int width, int height) {
  Frame f{std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height)), width,
          height};
  draw_test_card(f.pixels.data(), width, height);
  return f;
}

Frame sample_display_frame() { return Frame{sample_picture(), sample_width, sample_height}; }

void xshm(benchmark::State& state, const Frame& frame, const XShmPeer& peer) {
  const OnePass picture(frame.pixels.data(), frame.width, frame.height, peer.picture.width,
                        peer.picture.height);
  XShmWindow window(peer.window.width, peer.window.height, peer.window.x, peer.window.y);
  const char* failure = window.error();
  // Rows step by the window's width, not the picture's: in a window 1920 wide, a picture at (800,
  // 420) starts at word 420 * 1920 + 800 = 807200.
  uint32_t* const at =
      window.pixels() + static_cast<ptrdiff_t>(peer.picture.y) * peer.window.width + peer.picture.x;
  if (failure == nullptr) {
    picture.draw(at, peer.window.width);
    // The whole window goes out once so that the black surround is on the screen too; the timed
    // puts send only the picture's rectangle.
    window.put(0, 0, peer.window.width, peer.window.height);
    failure = not_shown("xshm peer", peer.window, peer.probe);
  }
  if (failure != nullptr) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
    picture.draw(at, peer.window.width);
    window.put(peer.picture.x, peer.picture.y, peer.picture.width, peer.picture.height);
  }
}

// SDL's video, for as long as it lives: SDL counts its users in a byte (a
// 256th SDL_Init without a quit starts its video anew, closing the X
// connection that our host keeps).
struct SdlVideo {
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SdlVideo() = default;
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  ~SdlVideo() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void minimal_sdl(benchmark::State& state, const Frame& frame, const SdlPeer& peer) {
  // Declared first so that it is destroyed last, after the window, renderer and texture are
  // released below.
  const SdlVideo video;
  SDL_DisplayMode desktop;
  if (!video.started || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    state.SkipWithError("no display");
    return;
  }
  const bool fullscreen = peer.window.width == 0;
  const Place place = fullscreen ? Place{0, 0, desktop.w, desktop.h} : peer.window;
  SDL_Window* window =
      SDL_CreateWindow("minimal SDL2", place.x, place.y, place.width, place.height,
                       SDL_WINDOW_BORDERLESS | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  SDL_RaiseWindow(window);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                 SDL_TEXTUREACCESS_STREAMING,
                                                                 frame.width, frame.height)
                                             : nullptr;
  // Its X connection, for a round trip after each present: when it returns,
  // the server has drawn the frame.
  SDL_SysWMinfo wm;
  // SDL_GetWindowWMInfo reads this version and fails if it isn't filled in.
  SDL_VERSION(&wm.version);
  const bool on_x11 = window != nullptr && SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE &&
                      wm.subsystem == SDL_SYSWM_X11;
  SDL_RendererInfo info = {};
  const char* failure = texture == nullptr ? "no renderer" : !on_x11 ? "not on X11" : nullptr;
  auto present = [&] {
    // The pitch is in bytes: a row of 320 pixels takes 1280.
    SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    XSync(wm.info.x11.display, False);
    SDL_Event e;
    // Emptied each time so that events don't pile up over the iterations.
    while (SDL_PollEvent(&e) != 0) {
    }
  };
  if (failure == nullptr) {
    // A 320 x 240 frame on 1920 x 1080 scales by 4.5 to 1440 x 1080, leaving bars of 240 at either
    // side, which the clear paints black.
    if (peer.keep_aspect) SDL_RenderSetLogicalSize(renderer, frame.width, frame.height);
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    present();
    failure = not_shown("minimal SDL2", place, peer.probe);
  }
  if (failure != nullptr) {
    // No return here: the objects that were created must still be destroyed below.
    state.SkipWithError(failure);
  } else {
    for (auto _ : state) present();
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
}

}  // namespace tarn_bench
