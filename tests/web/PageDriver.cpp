/*
 * Runs driver.js under node to its end, inside the constructor, and splits what it printed into
 * lines. The readers then search those lines by the prefix each kind starts with, so they can be
 * called in any order and as often as needed.
 */
#include "PageDriver.h"

#include "ChildProcess.h"

#include <sstream>

std::filesystem::path PageDriver::folder() {
    return std::filesystem::path(PLAVORIN_WEB_TEST_DIR) / "driver";
}

PageDriver::PageDriver(std::vector<std::string> arguments, const std::string& display,
                       std::chrono::seconds timeout) {
    arguments.insert(arguments.begin(), {"node", (folder() / "driver.js").string()});
    // Joined with plain spaces for report() to show; the run itself uses the list.
    for (const std::string& argument : arguments)
        command += (command.empty() ? "" : " ") + argument;
    CommandResult result = runCommand(arguments, display, timeout);
    status = result.status;
    output = result.output;
    errors = result.errors;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
}

std::string PageDriver::report() const {
    return command + " ended with status " + std::to_string(status) + "\noutput:\n" + output +
           "errors:\n" + errors;
}

std::string PageDriver::consoleText() const {
    std::string text;
    const std::string prefix = "console: ";
    // rfind from position 0 can match at the start alone, so this is a "starts with" test.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            text += line.substr(prefix.size()) + "\n";
    return text;
}

std::string PageDriver::picture(const std::string& state) const {
    // The space after the state keeps "board" from matching "board-after".
    std::string prefix = "picture: " + state + " ";
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return std::string();
}

std::string PageDriver::fact(const std::string& name) const {
    // The colon keeps "tab" from matching "tab out: ". The first match wins.
    std::string prefix = name + ": ";
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return std::string();
}

std::vector<std::string> PageDriver::facts(const std::string& name) const {
    std::vector<std::string> found;
    std::string prefix = name + ": ";
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line.substr(prefix.size()));
    return found;
}
