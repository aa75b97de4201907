#pragma once

#include "support/TempFolder.h"

#include <string>

// The command line for the program in tests/standins/child.
inline std::string ChildCommand(const std::string& arguments)
{
    return '"' + BesideHost("Child.exe").string() + "\" " + arguments;
}
