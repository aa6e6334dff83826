/*
 * Converts between the program's UTF-8 and Windows' UTF-16; the path functions rest on the two
 * string converters, each of which asks the system for the length first and then fills a string of
 * that size.
 */
#include <windows.h>

#include "os/text.h"
#include "os/wide_text_win32.h"

namespace cardferry {

std::string utf8_from_wide(const std::wstring& text) {
    // The system's converter reports a length of zero as an error, so empty text is answered
    // before the call.
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    // The length is passed explicitly, so n counts no closing zero: "Größe", five units, gives
    // seven bytes.
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring wide_from_utf8(const std::string& text) {
    if (text.empty()) return {};
    // Without flags, malformed bytes become replacement characters instead of making the call
    // fail.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::filesystem::path path_from_utf8(const std::string& text) {
    return std::filesystem::path(wide_from_utf8(text));
}

std::string utf8_from_path(const std::filesystem::path& path) {
    return utf8_from_wide(path.native());
}

}  // namespace cardferry
