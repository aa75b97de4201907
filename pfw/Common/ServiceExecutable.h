#pragma once

#include <string>
#include <string_view>

inline constexpr wchar_t kServiceFileName[] = L"ZkPfw.exe";

// The path of the service's executable as a caller gave it, with or without surrounding quotes.
class ServiceExecutable {
public:
    explicit ServiceExecutable(std::wstring_view given);

    // True for a readable file whose path is absolute and shorter than MAX_PATH. The file will run as
    // LocalSystem and libraries are loaded from its folder, so a path that was cut, or that depends on a
    // current directory, could hand the machine to whoever can write where it ends up pointing.
    bool IsUsable() const;

    // Without quotes.
    const std::wstring& Path() const { return m_path; }

    // In quotes when it holds a blank; Windows would otherwise try the text before the blank as a program.
    std::wstring ImagePath() const;

    // With its trailing separator.
    std::wstring Folder() const;

private:
    std::wstring m_path;
};
