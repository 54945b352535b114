#pragma once

#include <string>

// Tells why the program did not start to a user who cannot read its console:
// on Windows, when it was started from Explorer or a shortcut, a message box
// with the crash report and what to do about it. Does nothing when the
// console lines reach someone (a terminal, a script, a log) and on the other
// systems, where the launcher tells the user.
void showStartFailure(const std::string& report);
