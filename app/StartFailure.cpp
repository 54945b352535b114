#include "app/StartFailure.h"

#ifdef _WIN32

#include <windows.h>

namespace {

// The two ways a teacher gets here: plavorin.exe opened inside the
// downloaded zip, which Explorer copies alone into a temporary folder, or an
// installed copy whose files were damaged.
const wchar_t* const advice =
    L"\n\n"
    L"Si vous avez ouvert plavorin.exe dans le fichier zip t\u00e9l\u00e9charg\u00e9 : "
    L"fermez ce message, faites un clic droit sur le fichier zip, choisissez "
    L"\u00ab\u00a0Extraire tout\u2026\u00a0\u00bb, puis lancez plavorin.exe depuis le dossier "
    L"extrait.\n\n"
    L"Si Plavorin est install\u00e9 sur cet ordinateur : r\u00e9installez-le.";

// The report is Latin-1, whose bytes are the first 256 code points: widened
// as they are, its accents survive whatever the ANSI code page of the system.
std::wstring widened(const std::string& latin1) {
    std::wstring text;
    for (char byte : latin1)
        text += wchar_t(static_cast<unsigned char>(byte));
    return text;
}

} // namespace

void showStartFailure(const std::string& report) {
    // Explorer and shortcuts start a program of the GUI subsystem without
    // standard output; a script or a tool that reads it redirects it, and
    // must not be left waiting for a click.
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output != nullptr && output != INVALID_HANDLE_VALUE)
        return;
    // No owner window: the program's own is already closed.
    MessageBoxW(nullptr, (widened(report) + advice).c_str(), L"Plavorin",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#else

void showStartFailure(const std::string&) {}

#endif
