#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <cstddef>

namespace sf {
class RenderTarget;
}
struct App;

// What a frame of the frame loop needs of the window it runs in: its events
// and pointer, and a target to draw into and show. Either the window keeps
// its picture, whatever covers or uncovers it, or it tells of every loss with
// an event (sf::Event::Exposed on the desktop). The program's window is
// a PlatformWindow; tests run the loop in one of their own. Each of them
// also has the loop's two waits, waitForFrame and waitForEvent, which
// FrameLoop::run calls directly rather than through this interface (see
// there).
class LoopWindow {
public:
    virtual ~LoopWindow();

    virtual bool isOpen() const = 0;
    virtual bool pollEvent(sf::Event& event) = 0;
    virtual void close() = 0;
    // Where the pointer is, in the coordinates of the target's view.
    virtual sf::Vector2f pointerInView() = 0;
    virtual sf::RenderTarget& target() = 0;
    // Shows what was drawn into the target since the last display.
    virtual void display() = 0;
    // At the end of every frame, with the App as the frame left it: the
    // window may tell what the App shows to what surrounds it (a page).
    // Nothing by default.
    virtual void frameEnded(const App& app);
    // A control that what surrounds the window asked to use since the last
    // call (a page's button over the picture), as an index for
    // App::activate, one at a time in the order asked; false when none is
    // left. None by default.
    virtual bool nextActivation(std::size_t& index);
};
