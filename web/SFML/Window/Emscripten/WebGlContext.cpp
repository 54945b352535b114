#include <SFML/Window/Emscripten/WebGlContext.hpp>

#include <SFML/System/Err.hpp>

#include <EGL/egl.h>

namespace
{
EGLDisplay display = EGL_NO_DISPLAY;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext context = EGL_NO_CONTEXT;

// Made once, on the first context SFML asks for, and kept for the page's
// life. No alpha: the canvas is opaque, as a window is, whatever blending
// leaves in its alpha channel.
bool makePageContext()
{
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return false;
    const EGLint configAttributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1)
        return false;
    surface = eglCreateWindowSurface(display, config, 0, nullptr);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT)
        return false;
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

} // namespace

namespace sf
{
namespace priv
{
WebGlContext::WebGlContext(WebGlContext*)
{
    usePageContext();
}


WebGlContext::WebGlContext(WebGlContext*, const ContextSettings&, const WindowImpl*, unsigned int)
{
    usePageContext();
}


WebGlContext::WebGlContext(WebGlContext*, const ContextSettings&, unsigned int, unsigned int)
{
    usePageContext();
}


void WebGlContext::usePageContext()
{
    if (context == EGL_NO_CONTEXT && !makePageContext())
        err() << "No WebGL context on the page's canvas" << std::endl;
    // What WebGL gives by default: no depth, stencil nor antialiasing.
    m_settings = ContextSettings(0, 0, 0, 2, 0);
}


GlFunctionPointer WebGlContext::getFunction(const char* name)
{
    return reinterpret_cast<GlFunctionPointer>(eglGetProcAddress(name));
}


bool WebGlContext::makeCurrent(bool)
{
    // The one context stays current: there is nothing else to switch to.
    return context != EGL_NO_CONTEXT;
}


void WebGlContext::display()
{
    // The browser shows the canvas when the program next hands it its turn.
}


void WebGlContext::setVerticalSyncEnabled(bool)
{
    // The browser shows the canvas at the screen's refresh anyway.
}

} // namespace priv
} // namespace sf
