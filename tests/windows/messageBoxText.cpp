// A Windows program for the tests: writes in UTF-8 the text of the message
// box titled "Plavorin" that is open at this moment, and ends with 0, or
// with 1 when there is none. Run under Wine beside the program under test;
// a box's text is a control of its dialog, which another process may read.

#include <string>
#include <windows.h>

namespace {

// The control that holds a message box's text.
const int messageTextId = 0xFFFF;

std::string utf8(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

} // namespace

int main() {
    // The class of dialogs, message boxes among them.
    HWND box = FindWindowW(L"#32770", L"Plavorin");
    HWND message = box ? GetDlgItem(box, messageTextId) : nullptr;
    if (message == nullptr)
        return 1;
    std::wstring text(std::size_t(GetWindowTextLengthW(message)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(message, text.data(), int(text.size()))));
    // Written as bytes: the C runtime's text mode would turn "\n" into "\r\n".
    std::string bytes = utf8(text);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written,
              nullptr);
    return 0;
}
