/*
 * Sets up the Wine command and finds the program's window in one of two modes. By default the
 * window found is the picture itself; after openInADesktop(), it is a frame in which the picture
 * must still be looked up. That call has to come before the program is started, since it replaces
 * the command.
 */
#include "BuildUnderWine.h"

#include "ScreenChecks.h"
#include "ScreenLayout.h"
#include "WaitFor.h"
#include "WindowsPackages.h"

#include <stdexcept>

BuildUnderWine::BuildUnderWine(std::string name, const std::filesystem::path& programFolder)
    : BuildUnderTest(std::move(name), {"wine", (programFolder / "plavorin.exe").string()}) {
    workingDirectory = programFolder;
    display = windows::wineDisplay();
    patience = std::chrono::seconds(60);
}

void BuildUnderWine::openInADesktop() {
    inADesktop = true;
    // The bare name relies on the working directory set in the constructor.
    command = {"wine", "plavorin.exe"};
}

ProgramWindow BuildUnderWine::findWindow(const VirtualDisplay& display) {
    ProgramWindow found = ProgramWindow::find(display.name(), patience);
    frame = found.windowId();
    if (!inADesktop)
        return found;
    wine = std::make_unique<WineDesktop>(display.name());
    std::optional<unsigned long> picture;
    // The lambda both stores and returns the optional, so picture holds a value once the wait
    // succeeds.
    if (!waitFor([&] { return picture = wine->pictureIn(frame); }, patience))
        throw std::runtime_error("no picture inside the frame");
    ProgramWindow shown = ProgramWindow::withId(display.name(), *picture);
    // The program fits its window to the screen before its first frame: the
    // places of the frame and the picture are known once it is drawn.
    testing::AssertionResult drawn =
        shown.waitUntil("a first frame", pixelIs("the corner", {5, 5}, layout::background),
                        patience);
    if (!drawn)
        throw std::runtime_error(drawn.message());
    return shown;
}

void BuildUnderWine::close(const ProgramWindow& picture) {
    if (inADesktop)
        picture.pressKeys({"alt+F4"});
    else
        picture.close();
}
