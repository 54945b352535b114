#ifndef SFML_WEBGLCONTEXT_HPP
#define SFML_WEBGLCONTEXT_HPP

#include <SFML/Window/GlContext.hpp>

namespace sf
{
namespace priv
{
class WindowImpl;

// Every SFML context of a page is the page's one WebGL context, on its
// canvas: SFML's contexts share their resources anyway, and a page shows
// what is drawn on its canvas when the program gives the browser its turn,
// so display() only tells the frame loop's waits of it. The context is
// made through EGL, which also starts emscripten's GL 1.x emulation on it.
class WebGlContext : public GlContext
{
public:
    explicit WebGlContext(WebGlContext* shared);
    WebGlContext(WebGlContext* shared, const ContextSettings& settings, const WindowImpl* owner, unsigned int bitsPerPixel);
    WebGlContext(WebGlContext* shared, const ContextSettings& settings, unsigned int width, unsigned int height);

    static GlFunctionPointer getFunction(const char* name);

    bool makeCurrent(bool current) override;
    void display() override;
    void setVerticalSyncEnabled(bool enabled) override;

private:
    void usePageContext();
};

} // namespace priv
} // namespace sf

#endif
