/*
 * Defaults for a window that reports nothing and requests no activations.
 */
#include "app/LoopWindow.h"

LoopWindow::~LoopWindow() {}

void LoopWindow::frameEnded(const App&) {}

bool LoopWindow::nextActivation(std::size_t&) {
    return false;
}
