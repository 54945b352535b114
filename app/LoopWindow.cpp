#include "app/LoopWindow.h"

LoopWindow::~LoopWindow() {}

void LoopWindow::frameEnded(const App&) {}
