#pragma once

#include "support/TempFolder.h"

#include <string>
#include <vector>

// A temporary installation folder for the stand-ins of tests/standins/suite, with their script and journal.
class SuiteFolder : public TempFolder {
public:
    using TempFolder::TempFolder;

    // Copies in a stand-in from beside the test program, if need be under another name.
    std::filesystem::path Install(const std::filesystem::path& standIn,
                                  const std::filesystem::path& name = {}) const;

    // Sets the result of the entry called `name`, or another number that a stand-in asks for.
    void Script(const std::string& name, int value) const;

    // The lines recorded since the last call.
    std::vector<std::string> TakeJournal() const;
};
