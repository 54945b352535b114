#pragma once

#include <filesystem>
#include <string>

// Whole files in bytes: assets to damage, crash reports, captured output.
namespace testing_support {

// Throws when the file cannot be read: a missing file is a failure to show,
// not an empty text to compare.
std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

} // namespace testing_support
