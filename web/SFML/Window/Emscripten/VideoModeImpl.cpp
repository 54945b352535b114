#include <SFML/Window/VideoModeImpl.hpp>

#include <emscripten/html5.h>

namespace sf
{
namespace priv
{
// A page cannot change the screen's mode: its one mode is its canvas.
std::vector<VideoMode> VideoModeImpl::getFullscreenModes()
{
    return std::vector<VideoMode>(1, getDesktopMode());
}


VideoMode VideoModeImpl::getDesktopMode()
{
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    return VideoMode(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

} // namespace priv
} // namespace sf
