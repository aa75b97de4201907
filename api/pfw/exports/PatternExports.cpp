#include "exports/PatternExports.h"

#include "wire/PfwPatterns.h"

PfwStatus RunLoadPattern(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* file) noexcept
{
    return RunExport(text, hPfw, [&](ServiceCall& call) {
        if (!file)
            return call.Refuse({"pwszPatternFile == NULL", text.site});
        const auto path = WholeText(file);
        if (!path)
            return call.Refuse({"pwszPatternFile is too long", text.site});
        return call.Send(code, *path);
    });
}

PfwStatus RunGetLastPattern(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* folder,
                            const wchar_t* patternName, wchar_t* out, PfwCount* pSize) noexcept
{
    return RunExport(text, hPfw, [&](ServiceCall& call) {
        if (!folder || !patternName || !pSize)
            return call.Refuse({"pwszDirectory or pwszPatternName or pSize == NULL", text.site});
        return call.Send(code, PfwLastPattern{{CutText(folder), CutText(patternName)}, *pSize},
                         [&](PfwConstBytes reply) { return ReadName(reply, kLastPatternName, out, *pSize); });
    });
}

PfwStatus RunSetLeavePatternCount(const ExportText& text, PfwApiCode code, void* hPfw, const wchar_t* folder,
                                  int count) noexcept
{
    return RunExport(text, hPfw, [&](ServiceCall& call) {
        if (!folder)
            return call.Refuse({"pwszDirectory = NULL", text.site});
        return call.Send(code, PfwPatternFolder{.folder = CutText(folder), .leaveCount = count});
    });
}
