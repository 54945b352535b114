#pragma once

#include <string>
#include <vector>

// What the program writes: its console lines and its crash report, as a
// school sees them.

// The six lines of a start that loads every asset.
extern const std::string assetLines;

// "Generation : N" lines, one for each board built, in order.
std::string generationLines(const std::vector<int>& values);

// The file a failed start leaves in its working directory: a constant, so
// that other files' constants can be made from it at start-up.
constexpr const char* crashReportName = "Rapport de crash.txt";

// The report's text up to the path of the file that failed, in Latin-1, as
// the classroom's editors read it, with its lines ended by lineEnd: a text
// file's "\r\n" on Windows.
std::string crashReportOpening(const std::string& lineEnd = "\n");

// The same text in UTF-8, as a browser shows it.
std::string crashReportOpeningInUtf8();

// The Latin-1 text in UTF-8.
std::string utf8FromLatin1(const std::string& latin1);
