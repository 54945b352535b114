/*
 * Extracts a zip into a temporary folder once, in the constructor, with Python's zipfile module,
 * and keeps whether that worked and its error text. The other methods read the extracted files
 * again at each call, so a caller checks ok() first. damagedData() takes a byte range from
 * plavorin.js and zeroes it in a copy of plavorin.data, leaving the site itself untouched.
 */
#include "UnzippedSite.h"

#include "ChildProcess.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string escapedForRegex(const std::string& text) {
    // The dot of "unite.png" becomes "\." and so matches only a dot.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

} // namespace

UnzippedSite::UnzippedSite(const std::string& zip) {
    CommandResult unzip = runCommand(
        {"python3", "-m", "zipfile", "-e", zip, folder.path().string()}, "",
        std::chrono::seconds(120));
    unzipped = unzip.status == 0;
    errors = unzip.errors;
}

std::string UnzippedSite::version() const {
    std::smatch match;
    std::string worker = readFile(path() / "service-worker.js");
    return std::regex_search(worker, match, std::regex("const version = '([0-9a-f]+)'"))
               ? match[1].str() : std::string();
}

std::filesystem::path UnzippedSite::damagedData(const std::string& asset) const {
    // The file list is JSON in emscripten 3.1.6 (Debian 12), a minified
    // object literal with bare keys in 3.1.69 (Debian 13).
    std::regex entry("\"?filename\"?: ?\"" + escapedForRegex(asset) +
                     "\", ?\"?start\"?: ?(\\d+), ?\"?end\"?: ?(\\d+)");
    std::string script = readFile(path() / "plavorin.js");
    // std::regex is slow over the whole script: only around the name.
    std::size_t named = script.find("\"" + asset + "\"");
    // Starts 16 characters before the quoted name, enough for the filename key in either form; the
    // 96 extra characters cover that lead, the quotes and both offsets.
    std::string around = named == std::string::npos
                             ? std::string()
                             : script.substr(named < 16 ? 0 : named - 16, asset.size() + 96);
    std::smatch match;
    if (!std::regex_search(around, match, entry))
        throw std::runtime_error(asset + " is not listed in plavorin.js");
    std::string data = readFile(path() / "plavorin.data");
    std::size_t start = std::stoul(match[1].str()), end = std::stoul(match[2].str());
    // Checked before the subtraction below, which is unsigned and would wrap if start were past
    // end.
    if (start > end || end > data.size())
        throw std::runtime_error(asset + " lies outside plavorin.data");
    // As many zeros as bytes removed, so the other files keep their offsets.
    data.replace(start, end - start, end - start, '\0');
    std::filesystem::path damaged = folder / "damaged-plavorin.data";
    std::ofstream(damaged, std::ios::binary) << data;
    return damaged;
}
