#pragma once

#include <string>

// Tells why the program did not start to a user who cannot read its console:
// on Windows, when it was started from Explorer or a shortcut, a message box
// with the crash report and what to do about it. Does nothing when the
// program has standard output, which a script or a tool that reads its
// console lines gives it, and on the other systems, where the launcher tells
// the user.
void showStartFailure(const std::string& report);
