#pragma once

#include "assets/Resources.h"

// The program's assets, loaded once from the working directory's resources/,
// with the module holders filled as at start-up.
const Resources& benchResources();

// Swallows the program's console lines while a benchmark runs.
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    std::streambuf* saved;
};

// Resident memory of this process, in kilobytes.
long residentKilobytes();
