#include "standins/suite/Component.h"

#include "base/Owner.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

std::wstring OwnPath()
{
    wchar_t path[MAX_PATH]{};
    GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    return path;
}

// With the long-path prefix, so that the files are found beside a module whose own path barely fits.
std::wstring Beside(const wchar_t* name)
{
    const std::wstring path = OwnPath();
    return L"\\\\?\\" + path.substr(0, path.rfind(L'\\') + 1) + name;
}

} // namespace

int Scripted(const std::string& name)
{
    const std::wstring key(name.begin(), name.end());
    return static_cast<int>(
        GetPrivateProfileIntW(kScriptSection, key.c_str(), 0, Beside(kScriptFile).c_str()));
}

void Record(const std::string& line)
{
    const ZkCommon::UniqueFile journal(CreateFileW(Beside(kJournalFile).c_str(), FILE_APPEND_DATA,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                                   0, nullptr));
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(journal.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

int Answer(const std::string& entry, const std::string& arguments)
{
    Record(entry + "(" + arguments + ")");
    return Scripted(entry);
}

std::string ToUtf8(const std::wstring& text)
{
    constexpr std::size_t kMaxBytesPerUnit = 3;
    std::string utf8(text.size() * kMaxBytesPerUnit, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, void* /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        const std::wstring path = OwnPath();
        Record("load " + ToUtf8(path.substr(path.rfind(L'\\') + 1)));
    } else if (reason == DLL_PROCESS_DETACH) {
        Record("unload");
    }
    return TRUE;
}
