#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// One run of driver.js, which drives a page of the browser build in one
// engine, read back from what it prints: the program's console lines, the
// pictures it saved and the facts it measured.
class PageDriver {
public:
    // arguments as driver.js takes them: the engine, the scenario and its
    // arguments. Firefox and WebKitGTK open their window on the X display
    // given; Chromium is headless.
    explicit PageDriver(std::vector<std::string> arguments, const std::string& display = "",
                        std::chrono::seconds timeout = std::chrono::seconds(600));

    // Where install-driver.sh put driver.js, its modules and its pages.
    static std::filesystem::path folder();

    bool succeeded() const { return status == 0; }
    // The run's whole output, for a failure's message.
    std::string report() const;
    // What the program wrote to its console, one line each.
    std::string consoleText() const;
    // The PNG saved for a state, or an empty string if there is none.
    std::string picture(const std::string& state) const;
    // The rest of the line that starts with "<name>: ", or an empty string.
    std::string fact(const std::string& name) const;
    // The rest of every line that starts with "<name>: ".
    std::vector<std::string> facts(const std::string& name) const;

private:
    std::string command;
    int status = -1;
    std::string output;
    std::string errors;
    std::vector<std::string> lines;
};
