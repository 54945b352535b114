#include "ShellLink.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// From the layout of shortcut files: a 76-byte header whose flags tell
// which parts follow it, in this order.
const std::size_t headerSize = 76;
const std::size_t flagsOffset = 20;
enum LinkFlags : std::uint32_t {
    hasTargetIdList = 0x01,
    hasLinkInfo = 0x02,
    hasName = 0x04,
    hasRelativePath = 0x08,
    hasWorkingDirectory = 0x10,
    isUnicode = 0x80,
};
const std::size_t localBasePathOffset = 16;

// Reads little-endian numbers and strings out of the file's bytes; any read
// past the end fails the whole parse.
class ByteReader {
public:
    explicit ByteReader(std::string bytes) : bytes(std::move(bytes)) {}

    bool fits(std::size_t at, std::size_t count) const {
        return at <= bytes.size() && count <= bytes.size() - at;
    }
    std::uint32_t number(std::size_t at, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | std::uint8_t(bytes[at + i]);
        return value;
    }
    // A string ended by a zero byte.
    std::optional<std::string> narrowString(std::size_t at) const {
        std::size_t end = bytes.find('\0', at);
        if (at >= bytes.size() || end == std::string::npos)
            return std::nullopt;
        return bytes.substr(at, end - at);
    }
    // A count of characters, then that many in UTF-16 or in bytes.
    std::optional<std::string> countedString(std::size_t& at, bool unicode) const {
        if (!fits(at, 2))
            return std::nullopt;
        std::size_t count = number(at, 2);
        std::size_t width = unicode ? 2 : 1;
        at += 2;
        if (!fits(at, count * width))
            return std::nullopt;
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t character = number(at + i * width, width);
            text += character < 0x80 ? char(character) : '?';
        }
        at += count * width;
        // Wine counts the zero that ends the string, Windows does not.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }

private:
    std::string bytes;
};

} // namespace

std::optional<ShellLink> ShellLink::read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    ByteReader reader(std::string(std::istreambuf_iterator<char>(stream), {}));
    if (!reader.fits(0, headerSize) || reader.number(0, 4) != headerSize)
        return std::nullopt;
    std::uint32_t flags = reader.number(flagsOffset, 4);
    std::size_t at = headerSize;
    if (flags & hasTargetIdList) {
        if (!reader.fits(at, 2))
            return std::nullopt;
        at += 2 + reader.number(at, 2);
    }
    if (!(flags & hasLinkInfo) || !reader.fits(at, localBasePathOffset + 4))
        return std::nullopt;
    std::optional<std::string> target =
        reader.narrowString(at + reader.number(at + localBasePathOffset, 4));
    at += reader.number(at, 4);

    ShellLink link;
    link.target = target.value_or("");
    bool unicode = flags & isUnicode;
    for (std::uint32_t part : {hasName, hasRelativePath, hasWorkingDirectory}) {
        if (!(flags & part))
            continue;
        std::optional<std::string> text = reader.countedString(at, unicode);
        if (!text)
            return std::nullopt;
        if (part == hasWorkingDirectory)
            link.workingDirectory = *text;
    }
    if (!target)
        return std::nullopt;
    return link;
}
