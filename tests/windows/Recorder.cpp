// The launch recorder for Windows: appends one line to the file named by KESTRUNE_RECORD_FILE with its
// working folder and its arguments, separated by tabs, as the Linux recorder does; and, when
// KESTRUNE_RECORD_DETAILS names a file, a line there with the show-window code it was started with (or -
// when none was given) and the program file it ran from. Everything in UTF-8, read with the wide API, so
// that Chinese names arrive whole whatever the system's code page.
// windows.h comes first: the headers after it build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(std::size_t(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring variable(const wchar_t* name)
{
    wchar_t buffer[32768];
    const DWORD length = ::GetEnvironmentVariableW(name, buffer, 32768);
    return length > 0 && length < 32768 ? std::wstring(buffer, length) : std::wstring();
}

bool append(const std::wstring& file, const std::string& line)
{
    FILE* out = ::_wfopen(file.c_str(), L"ab");
    if (!out)
        return false;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fclose(out);
    return true;
}

} // namespace

int main()
{
    const std::wstring file = variable(L"KESTRUNE_RECORD_FILE");
    if (file.empty())
        return 1;
    wchar_t folder[32768];
    const DWORD folderLength = ::GetCurrentDirectoryW(32768, folder);
    std::string line = utf8(std::wstring(folder, folderLength < 32768 ? folderLength : 0));
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; arguments && i < count; ++i)
        line += '\t' + utf8(arguments[i]);
    ::LocalFree(arguments);
    if (!append(file, line + '\n'))
        return 1;

    const std::wstring details = variable(L"KESTRUNE_RECORD_DETAILS");
    if (!details.empty()) {
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        ::GetStartupInfoW(&startup);
        wchar_t module[32768];
        const DWORD moduleLength = ::GetModuleFileNameW(nullptr, module, 32768);
        const std::string show =
            (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : std::string("-");
        if (!append(details,
                    show + '\t' + utf8(std::wstring(module, moduleLength < 32768 ? moduleLength : 0)) + '\n'))
            return 1;
    }
    return 0;
}
