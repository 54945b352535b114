#include "app/FrameSkipper.h"

#include "app/App.h"
#include "app/ScreenFacts.h"
#include "board/Block.h"
#include "board/Column.h"
#include "board/NbBlock.h"

namespace {

// A quarter of a second at 60 frames a second.
const int framesBetweenForcedDraws = 15;

// Tells apart the kinds of widget in the list, so that a board whose
// elements come in another order never reads as the same picture.
enum WidgetTag { columnTag = 1, blockTag, labelTag, buttonTag };

void addVector(std::vector<double>& values, sf::Vector2f vector) {
    values.push_back(vector.x);
    values.push_back(vector.y);
}

void addButton(std::vector<double>& values, const Button& button) {
    values.push_back(buttonTag);
    values.push_back(button.hidden);
    if (button.hidden)
        return;
    // Hover sets the fill; a flash the fill, the outline's grey and its thickness.
    values.push_back(button.box.getFillColor().toInteger());
    values.push_back(button.box.getOutlineColor().toInteger());
    values.push_back(button.box.getOutlineThickness());
    addVector(values, button.position);
}

void addWidget(std::vector<double>& values, const Widget& widget) {
    if (auto column = dynamic_cast<const Column*>(&widget)) {
        values.push_back(columnTag);
        values.push_back(column->left);
        values.push_back(column->right);
    } else if (auto block = dynamic_cast<const Block*>(&widget)) {
        values.push_back(blockTag);
        addVector(values, block->target);
        // Grows about its centre: the scale fixes the position too.
        values.push_back(block->sprite.getScale().x);
    } else if (auto label = dynamic_cast<const NbBlock*>(&widget)) {
        values.push_back(labelTag);
        addVector(values, label->text.getPosition());
        values.push_back(label->text.getString().isEmpty() ? 0 : label->text.getString()[0]);
        values.push_back(label->text.getFillColor().a);
    } else if (auto button = dynamic_cast<const Button*>(&widget)) {
        addButton(values, *button);
    }
}

} // namespace

std::vector<double> FrameSkipper::pictureOf(const App& app) {
    std::vector<double> values;
    // A new size places the picture anew, and leaves the window's new pixels
    // to be drawn.
    values.push_back(app.windowSize.x);
    values.push_back(app.windowSize.y);
    values.push_back(app.introFinished);
    if (!app.introFinished) {
        addVector(values, app.titleCover.getPosition());
        addVector(values, app.titleText.getPosition());
        addVector(values, app.authorText.getPosition());
        values.push_back(app.authorText.getFillColor().a);
        return values;
    }
    // At rest the timer stays at 1; below it, every step of a fade is a
    // different overlay.
    values.push_back(app.transitionTimer);
    for (const auto& widget : app.widgets)
        addWidget(values, *widget);
    addButton(values, app.generateButton);
    values.push_back(app.currentModeButton == &app.mode10Button);
    addButton(values, *app.currentModeButton);
    values.push_back(app.inputZone.digitCount);
    return values;
}

bool FrameSkipper::mustDraw(const App& app, bool eventsCame) {
    std::vector<double> picture = pictureOf(app);
    ++framesSinceDrawn;
    // A fade steps in its draw: every frame of it is drawn.
    bool fading = app.introFinished && app.transitionTimer <= 0;
    bool forced = framesSinceDrawn >= framesBetweenForcedDraws && !windowKeepsItsPicture();
    bool draw = !drewOnce || eventsCame || fading || forced || picture != lastDrawn;
    if (draw) {
        lastDrawn = std::move(picture);
        framesSinceDrawn = 0;
        drewOnce = true;
    }
    return draw;
}
