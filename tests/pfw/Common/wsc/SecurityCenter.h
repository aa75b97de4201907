#pragma once

#include "support/ImportPatch.h"

#include <array>
#include <list>
#include <map>
#include <objbase.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Stands in for the WBEM locator and the Security Center's status object, as COM classes of the calling
// thread's apartment, and writes down each call. Its objects are tables of numbered slots that owe nothing
// to the library's declarations. At the end of the scope every interface, BSTR and COM initialisation of
// the test program must have been released.
class SecurityCenter {
public:
    using Calls = std::vector<std::string>;

    explicit SecurityCenter(COINIT apartment = COINIT_MULTITHREADED);
    ~SecurityCenter();

    // Calls whose line starts with this fail from now on.
    void Fail(const std::string& call, HRESULT result) { m_failures[call] = result; }

    // The calls since the last time. CoInitialize, CoInitializeEx and CoUninitialize are among them.
    Calls Take() { return std::exchange(m_calls, {}); }

private:
    using Slots = std::array<void*, 32>;

    struct Object {
        void* const* table;
        const Slots* product; // what a class factory makes
        ULONG references = 1;
    };

    static Slots MakeSlots(std::initializer_list<std::pair<size_t, void*>> methods);
    static HRESULT Record(const std::string& call);
    static HRESULT Make(const std::string& call, const Slots& slots, void** out);
    static HRESULT Query(Object* self, REFIID iid, void** out);
    static std::string Bstr(BSTR text);
    static const Slots& Locator();
    static const Slots& Services();
    static const Slots& WmiClass();
    static const Slots& WmiInstance();
    static const Slots& Status();
    static const Slots& ProfileStatus();

    void WatchInitialisations();
    void WatchStrings();
    Object* NewObject(const Slots& slots, const Slots* product = nullptr);
    void RegisterClass(const wchar_t* clsid, const Slots& product);
    size_t LiveObjects() const;

    Calls m_calls;
    std::map<std::string, HRESULT> m_failures;
    std::list<Object> m_objects;
    std::set<BSTR> m_strings;
    std::vector<DWORD> m_registrations;
    int m_initialisations = 0;
    std::list<ImportPatch> m_patches;
};
