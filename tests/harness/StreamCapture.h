#pragma once

#include <ostream>
#include <sstream>
#include <string>

namespace testing_support {

// Collects what goes to a stream while it lives: the program's console
// lines, or the graphics library's complaints on sf::err().
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;
    std::string text() const { return captured.str(); }

private:
    std::ostream& stream;
    std::ostringstream captured;
    std::streambuf* previous;
};

} // namespace testing_support
