#pragma once

#include <chrono>
#include <string>
#include <vector>

// One run of a node script that drives a page of the browser build
// (driver.js in headless Chromium, engines.js in Firefox or WebKitGTK), read
// back from what it prints: the program's console lines, the pictures it
// saved and the facts it measured.
class PageDriver {
public:
    // scenario and its arguments as driver.js takes them.
    explicit PageDriver(std::vector<std::string> arguments,
                        std::chrono::seconds timeout = std::chrono::seconds(600));
    // Another script, whose browser opens its window on the X display given.
    PageDriver(const std::string& script, std::vector<std::string> arguments,
               const std::string& display, std::chrono::seconds timeout);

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
