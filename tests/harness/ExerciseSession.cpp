/*
 * Starts a Learner from launch and requires the empty board to appear.
 */
#include "ExerciseSession.h"

void ExerciseSession::SetUp() {
    learner = std::make_unique<Learner>(launch, display, folder);
    window = &learner->window();
    pictures = &learner->pictures();
    ASSERT_TRUE(learner->waitForTheEmptyBoard());
}
