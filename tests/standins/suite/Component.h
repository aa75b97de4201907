// What the stand-ins for the suite's libraries and programs share. They are loaded or started anew for
// every call, so a test talks to them through two files in their folder (see support/SuiteFolder.h).
#pragma once

#include <string>

inline constexpr wchar_t kScriptFile[] = L"script.ini";
inline constexpr wchar_t kScriptSection[] = L"Script";
inline constexpr wchar_t kJournalFile[] = L"journal.txt";

// The number that the test has scripted under `name`, or 0.
int Scripted(const std::string& name);

// Appends a line to the journal. A library also records "load <its file name>" and "unload" by itself.
void Record(const std::string& line);

// Records "<entry>(<arguments>)" and gives the result scripted for the entry.
int Answer(const std::string& entry, const std::string& arguments = {});

std::string ToUtf8(const std::wstring& text);
