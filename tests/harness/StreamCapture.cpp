/*
 * Swaps a stream's buffer for its own, and back on destruction.
 */
#include "StreamCapture.h"

namespace testing_support {

StreamCapture::StreamCapture(std::ostream& stream)
    : stream(stream), previous(stream.rdbuf(captured.rdbuf())) {}

StreamCapture::~StreamCapture() {
    // Must happen while captured still exists.
    stream.rdbuf(previous);
}

} // namespace testing_support
