/*
 * Starts a Learner and fails the set-up unless the empty board appears.
 */
#include "ExerciseScreenFixture.h"

void ExerciseScreenFixture::SetUp() {
    learner = std::make_unique<Learner>(build, display, folder);
    window = &learner->window();
    pictures = &learner->pictures();
    ASSERT_TRUE(learner->waitForTheEmptyBoard());
}
