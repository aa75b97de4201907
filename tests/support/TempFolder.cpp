#include "support/TempFolder.h"

#include "base/Win32.h"

#include <fstream>

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& namePrefix)
{
    const std::string stem = namePrefix + std::to_string(GetCurrentProcessId()) + "-";
    int number = 0;
    do {
        m_path = fs::temp_directory_path() / (stem + std::to_string(number++));
    } while (!fs::create_directory(m_path));
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TempFolder::Write(const fs::path& name, std::string_view content) const
{
    std::ofstream(m_path / name, std::ios::binary) << content;
    return m_path / name;
}

fs::path TempFolder::CopyIn(const fs::path& file, const fs::path& name) const
{
    fs::path copy = m_path / (name.empty() ? file.filename() : name);
    if (!CopyFileW(file.c_str(), copy.c_str(), FALSE))
        throw std::runtime_error("cannot copy " + file.string());
    return copy;
}

fs::path BesideHost(const fs::path& name)
{
    wchar_t host[MAX_PATH]{};
    GetModuleFileNameW(nullptr, host, MAX_PATH);
    return fs::path(host).parent_path() / name;
}
