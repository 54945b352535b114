#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(Smoke, IntroThenExercise) {
    programResources();
    App app(programResources());
    Screen screen;
    finishIntro(app, screen.target);
    runFrame(app, screen.target);
    EXPECT_EQ(app.widgets.size(), 6u);
    EXPECT_EQ(screen.capture().getPixel(200, 300), sf::Color(255, 200, 200));
}
