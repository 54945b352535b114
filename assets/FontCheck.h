#pragma once

#include <string>
#include <thread>
#include <vector>

// Whether FreeType renders every character the program shows from the font
// file at path, as SFML will: at the largest text size, and with the column
// headings' outline. A damaged font can open and still hold glyphs that crash
// SFML when first drawn.
bool fontDrawsTheProgramsText(const std::string& path);

// The check of the font files in their load order, on a thread of its own
// begun at construction. It needs no window: begun before one is opened, it
// runs while the graphics driver sets the window up, and is over by the time
// the fonts are loaded. Like loading, it stops at the first font that fails,
// so no later file is read.
class FontCheck {
public:
    // No paths, no thread: each font is checked when it is asked about.
    explicit FontCheck(std::vector<std::string> paths);
    // Waits for the thread.
    ~FontCheck();
    FontCheck(const FontCheck&) = delete;
    FontCheck& operator=(const FontCheck&) = delete;

    // fontDrawsTheProgramsText(path): the thread's verdict once it has ended,
    // for a path it reached, or else checked here and now.
    bool drawsTheProgramsText(const std::string& path);

private:
    void finish();

    std::vector<std::string> paths;
    // For the paths in turn, up to the first that fails: whether it renders.
    std::vector<bool> verdicts;
    std::thread worker;
};
