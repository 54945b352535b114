#pragma once

#include <string>
#include <thread>
#include <vector>

// Whether every character the program may show renders in the font file. A
// damaged font can open and still hold glyphs that crash SFML when first
// drawn.
bool fontDrawsTheProgramsText(const std::string& path);

// The check of the font files, begun at construction on a thread of its own.
// It needs no window, and rendering every character of three fonts takes a
// few milliseconds of the start-up: begun before the window is opened, it
// runs while the graphics driver sets the window up. The thread has ended
// before the program draws anything.
class FontCheck {
public:
    explicit FontCheck(std::vector<std::string> paths);
    // Waits for the thread.
    ~FontCheck();
    FontCheck(const FontCheck&) = delete;
    FontCheck& operator=(const FontCheck&) = delete;

    // The verdict for the font file, once the thread has ended; a file that
    // was not given at construction is checked here and now.
    bool drawsTheProgramsText(const std::string& path);

private:
    void finish();

    std::vector<std::string> paths;
    std::vector<char> verdicts;
    std::thread worker;
};
