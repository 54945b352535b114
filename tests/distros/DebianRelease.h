#pragma once

#include <cctype>
#include <fstream>
#include <ostream>
#include <string>

// A release of Debian that schools run, and what the tests expect of it.
struct DebianRelease {
    const char* name;
    const char* codename;
    int number;
    // Whether its archive has SFML 2.5's graphics library: Debian 13 has
    // only 2.6, so a package that needs 2.5's cannot be installed there.
    bool hasSfml25;
};

const DebianRelease debian12{"Debian 12", "bookworm", 12, true};
const DebianRelease debian13{"Debian 13", "trixie", 13, false};

// The number of the Debian release this machine runs, from
// /etc/debian_version ("12.8"); a testing or unstable one ("trixie/sid")
// counts as newer than any. Packages built here need its C library: they
// install on it and on later releases, not on earlier ones.
inline int buildMachineRelease() {
    std::string version;
    std::ifstream("/etc/debian_version") >> version;
    if (version.empty() || !std::isdigit(static_cast<unsigned char>(version[0])))
        return 1000;
    return std::stoi(version);
}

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
