#pragma once

#include <filesystem>
#include <string_view>

// A new, empty folder that is removed with all it holds at the end of the scope.
class TempFolder {
public:
    explicit TempFolder(const std::string& namePrefix = "zk");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Absolute, without a trailing backslash.
    const std::filesystem::path& Path() const { return m_path; }

    // Both return the new file's path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view content) const;
    std::filesystem::path CopyIn(const std::filesystem::path& file,
                                 const std::filesystem::path& name = {}) const;

private:
    std::filesystem::path m_path;
};

// The path of a file in the folder of the running test program.
std::filesystem::path BesideHost(const std::filesystem::path& name);
