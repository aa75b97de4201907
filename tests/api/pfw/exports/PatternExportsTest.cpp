// What the application and pattern exports do beyond their row in ServiceExportTable.cpp.
#include "support/LogCapture.h"
#include "support/OpenHandleFixture.h"

using StandIn::Bytes;

namespace {

constexpr PfwHash kNoHash{};

using ApplicationFilter = OpenHandleFixture;

TEST_F(ApplicationFilter, ALongTimeDoesNotWrapToAShortOne)
{
    for (const auto& [seconds, milliseconds] :
         {std::pair{4294967U, 4294967000U}, {4294968U, 0xFFFFFFFFU}, {0x80000000U, 0xFFFFFFFFU}}) {
        EXPECT_EQ(zkPfwApfInitialize(m_handle, seconds, 0), PFW_OK);
        EXPECT_EQ(LastRequest().U32At(88), milliseconds);
    }
}

using TextField = OpenHandleFixture;

TEST_F(TextField, APathThatMustArriveWholeIsRefusedWhenTooLong)
{
    PfwHash hash;
    const std::function<PfwStatus(const wchar_t*)> calls[] = {
        [&](const wchar_t* path) { return zkPfwApfGetHash(m_handle, path, hash); },
        [&](const wchar_t* path) { return zkPfwAppListLoadPattern(m_handle, path); },
        [&](const wchar_t* path) { return zkPfwGssLoadPattern(m_handle, path); },
    };
    const std::wstring longest(260, L'p');
    for (const auto& call : calls) {
        m_service.ClearRecord();
        EXPECT_EQ(call((longest + L'p').c_str()), PFW_ERR_INVALID_PARAMETER);
        EXPECT_TRUE(m_service.Messages().empty());
        EXPECT_EQ(call(longest.c_str()), PFW_OK);
        EXPECT_EQ(LastRequest().Slice(88, 522), Bytes(522).Text(0, longest));
    }
}

TEST_F(TextField, AnyOtherTextArrivesCutAndTerminated)
{
    const std::wstring text(300, L't');
    const std::wstring cut(260, L't');
    PfwCount size = 0;

    EXPECT_EQ(zkPfwGssGetLastPattern(m_handle, text.c_str(), text.c_str(), nullptr, &size), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(45, 1672).Text(88, cut).Text(610, cut));
    EXPECT_EQ(zkPfwAppListSetLeavePatternCount(m_handle, text.c_str(), text.c_str(), 0), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(53, 1136).Text(88, cut));
    EXPECT_EQ(zkPfwAppListAddItem(m_handle, text.c_str(), kNoHash, 1), PFW_OK);
    EXPECT_EQ(LastRequest(), Request(55, 632).Text(88, cut.substr(1)).U16(630, 1));
}

class ReturnedName : public OpenHandleFixture {
protected:
    static constexpr PfwCount kServiceSize = 6;
    static constexpr size_t kBufferLength = 300;

    // Both the pattern name and the virus name, from a reply that ends with `sent`.
    void ExpectNames(const std::string& sent, PfwCount room, const std::string& expected)
    {
        const std::wstring wideSent(sent.begin(), sent.end());
        const std::string whole = expected + std::string(kBufferLength - expected.size(), '#');

        m_service.AnswerWith(46, PFW_OK, Bytes(8 + sent.size()).U64(0, kServiceSize).Text(8, sent));
        std::string narrow(kBufferLength, '#');
        PfwCount size = room;
        EXPECT_EQ(zkPfwGssGetVirusName(m_handle, narrow.data(), &size), PFW_OK);
        EXPECT_EQ(narrow, whole);
        EXPECT_EQ(size, kServiceSize);

        EXPECT_EQ(LastPattern(wideSent, room), std::wstring(whole.begin(), whole.end()));
    }

    std::wstring LastPattern(const std::wstring& sent, PfwCount size)
    {
        m_service.AnswerWith(52, PFW_OK,
                             Bytes(1056 + 2 * sent.size()).U64(1048, kServiceSize).Text(1056, sent));
        std::wstring name(kBufferLength, L'#');
        EXPECT_EQ(zkPfwAppListGetLastPattern(m_handle, L"", L"", name.data(), &size), PFW_OK);
        EXPECT_EQ(size, kServiceSize);
        return name;
    }
};

TEST_F(ReturnedName, IsAlwaysTerminatedWithinTheRoom)
{
    using namespace std::string_literals;
    const std::string sent = "abcde\0rest"s;
    ExpectNames(sent, 0, "");
    ExpectNames(sent, 1, "\0"s);
    ExpectNames(sent, 5, "abcd\0"s);
    ExpectNames(sent, 6, "abcde\0"s);
    ExpectNames(sent, 9, "abcde\0\0\0\0"s);
    ExpectNames("abcdef", 8, "abcdef\0\0"s);
}

TEST_F(ReturnedName, OfAPatternEndsWithItsFieldAndNotAtAZeroByte)
{
    const wchar_t lowByteZero = 0x4E00;
    EXPECT_EQ(LastPattern(std::wstring(280, lowByteZero), kBufferLength),
              std::wstring(264, lowByteZero) + std::wstring(kBufferLength - 264, L'\0'));
}

using Refusal = OpenHandleFixture;

TEST_F(Refusal, OfABadArgumentNamesItAndSendsNothing)
{
    LogCapture log;
    const auto expect = [&](PfwStatus status, PfwStatus expected, const char* line, const char* file) {
        EXPECT_EQ(status, expected) << line;
        EXPECT_TRUE(log.Has(kErrorTag, line, file));
        log.Clear();
    };
    const char* const appList = "ZkPfwApiAppList.cpp";
    const char* const gss = "ZkPfwApiGss.cpp";

    expect(zkPfwAppListAddItem(m_handle, L"", kNoHash, 0), PFW_ERR_INVALID_PARAMETER, "pwszAppName = NULL",
           appList);
    expect(zkPfwAppListAddItem(m_handle, L"a", kNoHash, 0), PFW_ERR_INVALID_PARAMETER, "wAction = 0",
           appList);
    expect(zkPfwAppListAddItem(m_handle, L"a", kNoHash, 3), PFW_ERR_INVALID_PARAMETER, "wAction = 3",
           appList);

    PfwRule rule{};
    rule.Type = PFW_RULE_APPLICATION;
    expect(zkPfwGssAddExceptRule(m_handle, 0, &rule), PFW_ERR_INVALID_PARAMETER, "pRule->Type = 1", gss);

    PfwCount size = 0x80000000;
    expect(zkPfwGssGetVirusName(m_handle, nullptr, &size), PFW_ERR_INVALID_PARAMETER, "pSize == NULL", gss);
    for (PfwCount room : {0x7FFFFFFFU, 0x80000000U - 104})
        expect(zkPfwGssGetVirusName(m_handle, nullptr, &room), PFW_ERR_NO_MEMORY, "Failed to allocate memory",
               gss);

    EXPECT_TRUE(m_service.Messages().empty());
}

} // namespace
