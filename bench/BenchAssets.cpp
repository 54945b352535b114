/*
 * Supplies the benchmarks with assets loaded once per process, a way to mute std::cout, and a
 * memory reading. QuietConsole swaps the stream's buffer for one that discards everything and puts
 * the old one back when destroyed, so nested instances unwind correctly.
 */
#include "BenchAssets.h"

#include "app/Startup.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

class NullBuffer : public std::streambuf {
protected:
    // Returning c rather than EOF reports success, so std::cout never enters a failed state.
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

NullBuffer nullBuffer;

} // namespace

const Resources& benchResources() {
    static Resources resources;
    static bool loaded = false;
    if (!loaded) {
        QuietConsole quiet;
        if (!loadAssets(resources)) {
            std::cerr << "run the benchmarks from the build folder, beside resources/\n";
            std::exit(1);
        }
        loaded = true;
    }
    return resources;
}

QuietConsole::QuietConsole() : saved(std::cout.rdbuf(&nullBuffer)) {}

QuietConsole::~QuietConsole() {
    std::cout.rdbuf(saved);
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // From "VmRSS:   5120 kB", stol skips the blanks and stops at the unit, giving 5120.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}
