#pragma once

#include "Learner.h"
#include "BuildUnderTest.h"
#include "VirtualDisplay.h"
#include "WorkingFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A GoogleTest fixture: a Learner on this machine's program, which has
// reached the exercise screen, intro and fade over, for tests that act as a
// learner does. Each test pays for one start.
class ExerciseScreenFixture : public testing::Test {
protected:
    void SetUp() override;

    WorkingFolder folder;
    VirtualDisplay display;
    BuildUnderTest build{"native"};
    std::unique_ptr<Learner> learner;
    // The learner's, once SetUp has started the program.
    ProgramWindow* window = nullptr;
    const BoardPictures* pictures = nullptr;
};
