#include "api/pfw/exports/ServiceExport.h"

using StandIn::Bytes;

#define EXPORT(function, ...) ServiceExport(#function, function, __VA_ARGS__)

namespace {

using Table = std::vector<ServiceExport>;

// Every byte differs, and a switch is not just 1: values travel as the caller gave them.
constexpr uint32_t kDword = 0x81A2B3C4;
constexpr uint32_t kOtherDword = 0x15263748;
constexpr uint16_t kWord = 0x91D2;
constexpr uint16_t kOtherWord = 0xE3F4;

constexpr std::wstring_view kPath = L"C:\\Z\u00FCrich\\\u4E00.bin";
constexpr std::wstring_view kName = L"zkf?????.ptn";
constexpr uint8_t kStale = 0xCC;

// Each list has more records than the caller has room for.
constexpr uint64_t kRoom = 2;
constexpr uint64_t kTotal = 0x100000001;

Bytes Reply(size_t size)
{
    return Bytes::Pattern(size, 7);
}

Bytes Hash()
{
    return Bytes::Pattern(20, 2);
}

// Of a type that gets no hash.
Bytes Rule(uint32_t type = 2)
{
    return Bytes::Pattern(2845, 3).U32(136, type);
}

Bytes RuleSet()
{
    return Bytes::Pattern(136, 4).U32(132, 2) + Rule() + Rule(3);
}

Argument In(const Bytes& bytes)
{
    return {bytes, bytes};
}

Argument In(std::wstring_view text)
{
    return In(Bytes(2 * text.size() + 2).Text(0, text));
}

Argument Out(const Bytes& expected)
{
    return {Bytes(expected.Size(), kStale), expected};
}

// Receives these bytes of the reply.
Argument Out(size_t at, size_t size)
{
    return Out(Reply(at + size).Slice(at));
}

Argument Size(uint64_t room, uint64_t total)
{
    return {Bytes::Of(room), Bytes::Of(total)};
}

Argument Room(const char* whenNull = "pSize == NULL")
{
    return Size(kRoom, kTotal).Needed(whenNull).Count();
}

ServiceExport Setter(ServiceExport row)
{
    row.arguments = {kDword};
    return row.Sends(Bytes(92).U32(88, kDword));
}

ServiceExport Getter(ServiceExport row, const char* whenNull = "pbEnable == NULL", size_t size = 4)
{
    row.arguments = {Out(88, size).Needed(whenNull)};
    return row.Sends(Bytes(88 + size)).Gets(Reply(88 + size));
}

ServiceExport WordPair(ServiceExport row)
{
    row.arguments = {kWord, kOtherWord};
    return row.Sends(Bytes(92).U16(88, kWord).U16(90, kOtherWord));
}

ServiceExport List(ServiceExport row, size_t recordSize, size_t emptyRequestSize)
{
    const size_t records = kRoom * recordSize;
    row.arguments = {Out(96, records).Optional(), Room()};
    return row.Sends(Bytes(emptyRequestSize + records).U64(88, kRoom))
        .Gets(Reply(96 + records).U64(88, kTotal));
}

ServiceExport LoadPattern(ServiceExport row)
{
    row.arguments = {In(kPath).Needed("pwszPatternFile == NULL")};
    return row.Sends(Bytes(610).Text(88, kPath)).ExitEndsWith("");
}

ServiceExport GetLastPattern(ServiceExport row)
{
    const char* const whenNull = "pwszDirectory or pwszPatternName or pSize == NULL";
    row.arguments = {In(kPath).Needed(whenNull), In(kName).Needed(whenNull),
                     Out(Bytes(40).Text(0, L"zkf00123.ptn")).Optional(), Size(20, 13).Needed(whenNull)};
    return row.Sends(Bytes(1672).Text(88, kPath).Text(610, kName).U64(1136, 20))
        .Gets(Bytes(1170).U64(1136, 13).Text(1144, L"zkf00123.ptn"))
        .ExitEndsWith("");
}

ServiceExport SetLeavePatternCount(ServiceExport row)
{
    row.arguments = {In(kPath).Needed("pwszDirectory = NULL"), In(kName).Optional(), -3};
    return row.Sends(Bytes(1136).Text(88, kPath).I32(1132, -3)).ExitEndsWith("");
}

ServiceExport RuleAtEnd(ServiceExport row)
{
    row.arguments = {kWord, In(Rule()).Needed("pRule == NULL")};
    return row.Sends(Bytes(2936).U16(88, kWord).Put(90, Rule()));
}

ServiceExport RuleAtIndex(ServiceExport row, const Bytes& ruleAfter = Rule())
{
    row.arguments = {kWord, -2, Argument(Rule(), ruleAfter).Needed("pRule == NULL")};
    return row.Sends(Bytes(2938).U16(88, kWord).U16(90, 0xFFFE).Put(92, Rule()));
}

Table FirewallExports()
{
    return {
        Setter(EXPORT(zkPfwFwEnable, "Fw", 8)),
        Getter(EXPORT(zkPfwFwIsEnabled, "Fw", 9)),
        Setter(EXPORT(zkPfwFwEmergencyLock, "Fw", 10)),
        Getter(EXPORT(zkPfwFwIsEmergencyLocked, "Fw", 11), "pbLock == NULL"),
        Getter(EXPORT(zkPfwFwGetLastEvent, "Fw", 12), "pEvent == NULL", 731),
        Setter(EXPORT(zkPfwFwQuarantineSetEnable, "Fw", 71)),
        Getter(EXPORT(zkPfwFwQuarantineIsEnable, "Fw", 72)),
        EXPORT(zkPfwFwQuarantineSetForceAllowRul, "Fw", 73, {In(Rule()).Needed("pRule == NULL")})
            .Sends(Bytes(2938).Put(92, Rule())),

        Setter(EXPORT(zkPfwIdsSetState, "Evt", 38)).ExitEndsWith(""),
        Getter(EXPORT(zkPfwIdsGetState, "Evt", 39), "").ExitEndsWith(""),
        Getter(EXPORT(zkPfwLocGetLastInfo, "Evt", 40), "pLogInfo == NULL", 189).ExitEndsWith("(%d)"),

        Setter(EXPORT(zkPfwStiEnable, "Sti", 34)),
        Getter(EXPORT(zkPfwStiIsEnabled, "Sti", 35)),
        EXPORT(zkPfwStiClear, "Sti", 36),
        List(EXPORT(zkPfwStiGetInfo, "Sti", 37), 62, 98),

        EXPORT(zkPfwTeredoSetEnable, "Teredo", 64, {kDword, kOtherDword})
            .Sends(Bytes(96).U32(88, kDword).U32(92, kOtherDword))
            .LogsAs("zkPfwSetTeredoEnable"),
        Getter(EXPORT(zkPfwTeredoIsEnable, "Teredo", 65)).Sends(Bytes(96)),
    };
}

Table ApplicationExports()
{
    return {
        EXPORT(zkPfwApfInitialize, "Apf", 15, {5, kWord})
            .Sends(Bytes(96).U32(88, 5000).U16(92, kWord))
            .ExitEndsWith(""),
        EXPORT(zkPfwApfGetHash, "Apf", 16,
               {In(kPath).Needed("pwszAppPath == NULL"), Out(610, 20).Needed("pwszAppPath == NULL")})
            .Sends(Bytes(630).Text(88, kPath))
            .Gets(Reply(630))
            .FailsAs(-10068),
        Setter(EXPORT(zkPfwAppfEnableNfc, "Apf", 18)),
        Getter(EXPORT(zkPfwAppfIsNfcEnabled, "Apf", 19), "pbEnable is NULL"),

        Setter(EXPORT(zkPfwAppListEnable, "AppList", 48)),
        Getter(EXPORT(zkPfwAppListIsEnabled, "AppList", 49)).ExitEndsWith("(%d)"),
        LoadPattern(EXPORT(zkPfwAppListLoadPattern, "AppList", 50)),
        EXPORT(zkPfwAppListUnloadPattern, "AppList", 51).ExitEndsWith(""),
        GetLastPattern(EXPORT(zkPfwAppListGetLastPattern, "AppList", 52)),
        SetLeavePatternCount(EXPORT(zkPfwAppListSetLeavePatternCount, "AppList", 53)),
        WordPair(EXPORT(zkPfwAppListSetAskMode, "AppList", 54)),
        EXPORT(zkPfwAppListAddItem, "AppList", 55,
               {In(kPath).Needed("pwszAppName = NULL"), In(Hash()).Needed(), 2})
            .Sends(Bytes(632).Text(88, kPath).Put(610, Hash()).U16(630, 2)),
        Setter(EXPORT(zkPfwAppListSetWhiteListType, "AppList", 56)),
        Getter(EXPORT(zkPfwAppListGetWhiteListType, "AppList", 57), "pdwWhiteListType is NULL"),
    };
}

Table VirusPatternExports()
{
    return {
        Setter(EXPORT(zkPfwGssEnable, "Gss", 41)),
        Getter(EXPORT(zkPfwGssIsEnabled, "Gss", 42)),
        LoadPattern(EXPORT(zkPfwGssLoadPattern, "Gss", 43)),
        EXPORT(zkPfwGssUnloadPattern, "Gss", 44).ExitEndsWith(""),
        GetLastPattern(EXPORT(zkPfwGssGetLastPattern, "Gss", 45)),
        EXPORT(zkPfwGssGetVirusName, "Gss", 46,
               {Out(Bytes(16).Text(0, "WORM_A")).Optional(), Size(16, 7).Needed("pSize == NULL").Count()})
            .Sends(Bytes(120).U64(88, 16))
            .Gets(Bytes(103).U64(88, 7).Text(96, "WORM_A"))
            .ExitEndsWith(""),
        SetLeavePatternCount(EXPORT(zkPfwGssSetLeavePatternCount, "Gss", 47)),
        EXPORT(zkPfwGssSetExceptLimit, "Gss", 58, {kWord}).Sends(Bytes(90).U16(88, kWord)),
        Getter(EXPORT(zkPfwGssGetExceptLimit, "Gss", 59), "pwLimit = NULL", 2),
        EXPORT(zkPfwGssAddExceptRule, "Gss", 60, {kWord, In(Rule(5)).Needed("pGssRule = NULL")})
            .Sends(Bytes(2936).U16(88, kWord).Put(90, Rule(5))),
        WordPair(EXPORT(zkPfwGssDeleteExceptRuleRange, "Gss", 61)),
        Setter(EXPORT(zkPfwGssPassModeEnable, "Gss", 67)),
        Getter(EXPORT(zkPfwGssPassModeIsEnabled, "Gss", 68)),
    };
}

Table GeneralExports()
{
    const Bytes adapter = Bytes::Pattern(313, 5);
    const char* const noAdapter = "pAdapterInfo = NULL or pSize = NULL";
    return {
        Getter(EXPORT(zkPfwGetVersionEx, "Gen", 3), "All paramters are NULL", 46),
        List(EXPORT(zkPfwGetAdapterInfo, "Gen", 4), 313, 103),
        EXPORT(zkPfwGetIPAddress, "Gen", 5,
               {In(adapter).Needed(noAdapter), Out(416, 20 * kRoom).Optional(), Room(noAdapter)})
            .Sends(Bytes(20 * (kRoom + 21)).Put(88, adapter).U64(408, kRoom))
            .Gets(Reply(416 + 20 * kRoom).U64(408, kTotal)),
        Setter(EXPORT(zkPfwSetGnxDebugLog, "Gen", 6)).ExitEndsWith(""),
        Getter(EXPORT(zkPfwGetDriverStatus, "Gen", 7), "pStatus is NULL"),
        List(EXPORT(zkPfwNblGetList, "Gen", 14), 192, 96).LogsAs("zkPfwNblGetLsit"),
        Setter(EXPORT(zkPfwSetSrvProtection, "Gen", 62)),
        Setter(EXPORT(zkPfwIpv6Enable, "Gen", 66)),
        EXPORT(zkPfwDebugLogSet, "Gen", 69, {kDword, kOtherDword})
            .Sends(Bytes(100).U32(88, kDword).U32(92, 1).U32(96, kOtherDword)),
        EXPORT(zkPfwDebugLogGet, "Gen", 70,
               {Out(88, 4).Needed("pbEnable is NULL"), Out(96, 4).Needed("pdwLevel is NULL")})
            .Sends(Bytes(100).U32(92, 1))
            .Gets(Reply(100)),
    };
}

Table RuleExports()
{
    const Bytes indexes = Bytes::Pattern(6, 6);
    const size_t rules = 2845 * kRoom;
    return {
        EXPORT(zkPfwRulUpdateHashValue, "Rul", 20, {In(kPath), In(Hash()).Needed()})
            .Sends(Bytes(630).Text(88, kPath).Put(610, Hash()))
            .FailsAs(-10068),
        EXPORT(zkPfwRulActivateRuleSet, "Rul", 21, {In(indexes).Needed(), Argument(3).Count()})
            .Sends(Bytes(102 + 6).U64(88, 3).Put(96, indexes)),
        List(EXPORT(zkPfwRulGetActiveRuleSet, "Rul", 22), 2, 102),
        EXPORT(zkPfwRulAddRuleSet, "Rul", 23,
               {Argument(RuleSet(), RuleSet().U16(0, kWord)).Needed("pRuleSet == NULL")})
            .Sends(Bytes(224 + 2 * 2845).Put(88, RuleSet()))
            .Gets(Bytes(90).U16(88, kWord)),
        EXPORT(zkPfwRulDeleteRuleSet, "Rul", 24, {kWord}).Sends(Bytes(90).U16(88, kWord)),
        EXPORT(zkPfwRulEditRuleSet, "Rul", 25, {kWord, In(RuleSet()).Needed("pRuleSet == NULL")})
            .Sends(Bytes(227 + 2 * 2845).U16(88, kWord).Put(90, RuleSet())),
        List(EXPORT(zkPfwRulGetRuleSetIndex, "Rul", 26), 2, 102),
        EXPORT(zkPfwRulGetRuleSet, "Rul", 27, {kWord, Out(104, 136 + rules).Optional(), Room()})
            .Sends(Bytes(243 + rules).U16(88, kWord).U64(96, kRoom))
            .Gets(Reply(240 + rules).U64(96, kTotal)),
        RuleAtIndex(EXPORT(zkPfwRulAdd, "Rul", 28)),
        RuleAtEnd(EXPORT(zkPfwRulAddToTop, "Rul", 29)),
        RuleAtEnd(EXPORT(zkPfwRulAddToBottom, "Rul", 30)),
        EXPORT(zkPfwRulDelete, "Rul", 31, {kWord, kOtherWord, kDword})
            .Sends(Bytes(96).U16(88, kWord).U16(90, kOtherWord).U32(92, kDword))
            .ExitEndsWith(""),
        RuleAtIndex(EXPORT(zkPfwRulEdit, "Rul", 32)),
        RuleAtIndex(EXPORT(zkPfwRulGet, "Rul", 33), Reply(2937).Slice(92)).Gets(Reply(2937)),
    };
}

} // namespace

Table ServiceExports()
{
    Table all;
    for (const Table& part :
         {FirewallExports(), ApplicationExports(), VirusPatternExports(), GeneralExports(), RuleExports()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
