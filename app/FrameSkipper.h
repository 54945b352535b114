#pragma once

#include <vector>

struct App;

// Decides which frames are drawn. The loop still steps every frame, but on
// the software renderer of a school machine drawing a still board 60 times a
// second keeps a core busy: a frame whose picture would be exactly the last
// one drawn is skipped. A window of a new size changes the picture: the frame
// after a resize is drawn. Drawn all the same: the frame after any event (an
// uncovered window needs its picture again) and one frame every quarter of
// a second, so that a window uncovered on a desktop without a compositor
// never stays stale for longer; not in a page, whose canvas keeps its
// picture (windowKeepsItsPicture).
class FrameSkipper {
public:
    // Asked once per frame, after its update: whether to draw it. A true
    // answer counts the frame as drawn.
    bool mustDraw(const App& app, bool eventsCame);

private:
    // Every value the frame's picture is drawn from, read after the update:
    // frames with equal values draw the same pixels.
    static std::vector<double> pictureOf(const App& app);

    std::vector<double> lastDrawn;
    int framesSinceDrawn = 0;
    bool drewOnce = false;
};
