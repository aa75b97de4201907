// The exports about pattern files that the application list and the virus patterns both have, written once.
#pragma once

#include "handles/ZkPfwApiCom.h"

PfwStatus RunLoadPattern(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* file) noexcept;

PfwStatus RunGetLastPattern(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* folder,
                            const wchar_t* patternName, wchar_t* out, PfwCount* pSize) noexcept;

PfwStatus RunSetLeavePatternCount(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* folder,
                                  int count) noexcept;
