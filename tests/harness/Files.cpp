/*
 * Moves whole files to and from strings, throwing when a stream reports failure.
 */
#include "Files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

std::string readBytes(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on Windows too.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in its failed state, so the check after the write catches
    // that as well.
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace testing_support
