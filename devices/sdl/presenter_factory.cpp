// Fastest first: a renderer would cost a core's tenth and 100 MB on a software GL for 18
// small frames a second, so it comes last.
#include "devices/sdl/presenter_factory.h"

#include "devices/sdl/surface_presenter.h"
#include "devices/sdl/texture_presenter.h"

namespace devices {

int pixelsPerPoint(SDL_Window* window, int pixelsWide) {
  int points = 0, rows = 0;
  SDL_GetWindowSize(window, &points, &rows);
  return points > 0 && pixelsWide >= points ? (pixelsWide + points / 2) / points : 1;
}

std::unique_ptr<Presenter> openPresenter(SDL_Window* window, WindowSystem& system, bool systemsOwn,
                                         std::string& error) {
  if (systemsOwn) {
    if (auto own = system.fastestPresenter(window)) return own;
  }
  if (auto surface = SurfacePresenter::open(window, error); surface || !error.empty())
    return surface;
  return TexturePresenter::open(window, error);
}

}  // namespace devices
