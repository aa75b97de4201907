#include "support/SuiteFolder.h"

#include "base/Win32.h"
#include "standins/suite/Component.h"

#include <fstream>

namespace fs = std::filesystem;

fs::path SuiteFolder::Install(const fs::path& standIn, const fs::path& name) const
{
    return CopyIn(BesideHost(standIn), name);
}

void SuiteFolder::Script(const std::string& name, int value) const
{
    const std::wstring key(name.begin(), name.end());
    if (!WritePrivateProfileStringW(kScriptSection, key.c_str(), std::to_wstring(value).c_str(),
                                    (Path() / kScriptFile).c_str()))
        throw std::runtime_error("cannot script " + name);
}

std::vector<std::string> SuiteFolder::TakeJournal() const
{
    std::vector<std::string> lines;
    std::ifstream journal(Path() / kJournalFile, std::ios::binary);
    for (std::string line; std::getline(journal, line);)
        lines.push_back(line);
    journal.close();
    fs::remove(Path() / kJournalFile);
    return lines;
}
