#pragma once

#include "widgets/Widget.h"

#include <memory>
#include <vector>

class Button;

// Replaces the board in widgets with the columns, blocks and "?" buttons of
// value, and points columnButtons at the new buttons. value is at most 99 in
// two-column mode.
void generateBoard(std::vector<std::unique_ptr<Widget>>& widgets,
                   std::vector<Button*>& columnButtons, int value, bool twoColumnMode);

// The digit of value at place: 2 hundreds, 1 tens, anything else units.
int digitAt(int value, int place);
