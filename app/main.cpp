#include "app/App.h"
#include "app/FrameLoop.h"
#include "app/PlatformWindow.h"
#include "app/StartFailure.h"
#include "app/Startup.h"
#include "app/WindowFit.h"

#include "assets/Constants.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <cstdlib>
#include <ctime>
#include <optional>

int main() {
    std::srand(unsigned(std::time(nullptr)));
    const sf::Vector2u pictureSize(App::pictureSize);
    sf::RenderWindow window(sf::VideoMode(pictureSize.x, pictureSize.y), "Plavorin",
                            sf::Style::Default, sf::ContextSettings());
    window.setFramerateLimit(60);
    window.setKeyRepeatEnabled(false);
    // Its picture's size at the display's scale, or smaller where the screen
    // is too small for it. At any size, this one or one a user gives it, the
    // frames place the 950 x 750 picture in its own shape.
    fitWindowToScreen(window, pictureSize);
    // A software renderer's first drawing fills the window's back buffer,
    // almost 3 MB of fresh memory, on the renderer's own threads: a clear
    // flushed now has them do it while the assets load, rather than at the
    // first frame's display, which would wait for it.
    window.clear(backgroundColor);
    glFlush();

    Resources resources;
    if (!loadAssets(resources)) {
        window.close();
        showStartFailure(crashReport(assetNotLoaded(resources)));
        return 1;
    }
    // The intro's first frames are the background alone (the title waits
    // under its cover): show that picture now rather than after the intro and
    // the first board are built. A failed load shows no frame.
    window.clear(backgroundColor);
    window.display();

    App app(resources);
    PlatformWindow platformWindow(window);
    if (std::optional<ExerciseState> state = platformWindow.stateToRestore())
        app.restore(*state);
    runFrameLoop(app, platformWindow);
    return 0;
}
