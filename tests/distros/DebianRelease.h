#pragma once

#include <ostream>
#include <string>

// A release of Debian that schools run, and what the tests expect of it.
struct DebianRelease {
    const char* name;
    const char* codename;
    // Whether its archive has SFML 2.5's graphics library: Debian 13 has
    // only 2.6, so a package that needs 2.5's cannot be installed there.
    bool hasSfml25;
};

const DebianRelease debian12{"Debian 12", "bookworm", true};
const DebianRelease debian13{"Debian 13", "trixie", false};

// "Debian12": the name of a release's case in a table of tests.
inline std::string caseName(const DebianRelease& release) {
    std::string name;
    for (const char* character = release.name; *character != '\0'; ++character)
        if (*character != ' ')
            name += *character;
    return name;
}

// For GoogleTest's messages about a case.
inline void PrintTo(const DebianRelease& release, std::ostream* stream) {
    *stream << release.name;
}
