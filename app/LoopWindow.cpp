#include "app/LoopWindow.h"

LoopWindow::~LoopWindow() {}
