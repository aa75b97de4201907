#include "pfw/Common/wsc/SecurityCenter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <oleauto.h>

using std::to_string;

namespace {

SecurityCenter* g_center;

std::string Narrow(std::wstring_view text)
{
    return {text.begin(), text.end()};
}

std::string ToText(REFIID iid)
{
    wchar_t text[40];
    StringFromGUID2(iid, text, std::size(text));
    return Narrow(text);
}

// Arguments that the library must leave at 0 or null show in the line only when it did not.
std::string Unused(auto... arguments)
{
    return (... || arguments) ? " with an unexpected argument" : "";
}

std::pair<size_t, void*> Slot(size_t number, auto method)
{
    return {number, reinterpret_cast<void*>(+method)};
}

// The function itself, past any patch of the import.
template <typename Function>
Function* Real(const char* library, const char* name)
{
    return reinterpret_cast<Function*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), name)));
}

} // namespace

SecurityCenter::SecurityCenter(COINIT apartment)
{
    g_center = this;
    EXPECT_EQ(CoInitializeEx(nullptr, apartment), S_OK);
    RegisterClass(L"{4590F811-1D3A-11D0-891F-00AA004B2E24}", Locator());
    static const Slots onlyUnknown = MakeSlots({});
    RegisterClass(L"{F2102C37-90C3-450C-B3F6-92BE1693BDF2}", onlyUnknown);

    WatchInitialisations();
    WatchStrings();
}

SecurityCenter::~SecurityCenter()
{
    m_patches.clear();
    for (const DWORD registration : m_registrations)
        CoRevokeClassObject(registration);
    CoUninitialize();
    EXPECT_EQ(LiveObjects(), 0u) << "interfaces not released";
    EXPECT_EQ(m_strings.size(), 0u) << "BSTRs not freed";
    EXPECT_EQ(m_initialisations, 0) << "COM initialisations not balanced";
}

void SecurityCenter::WatchInitialisations()
{
    const auto initialise = [this, original = Real<decltype(CoInitializeEx)>("ole32", "CoInitializeEx")](
                                const std::string& call, DWORD apartment) {
        Record(call);
        const HRESULT result = original(nullptr, apartment);
        m_initialisations += SUCCEEDED(result);
        return result;
    };
    m_patches.emplace_back("CoInitialize",
                           [=](void*) { return initialise("CoInitialize", COINIT_APARTMENTTHREADED); });
    m_patches.emplace_back("CoInitializeEx", [=](void*, DWORD apartment) {
        return initialise("CoInitializeEx" + Unused(apartment), apartment);
    });
    m_patches.emplace_back("CoUninitialize",
                           [this, original = Real<decltype(CoUninitialize)>("ole32", "CoUninitialize")] {
                               Record("CoUninitialize");
                               EXPECT_EQ(LiveObjects(), 0u) << "interfaces outlive COM";
                               if (--m_initialisations >= 0)
                                   original();
                           });
}

void SecurityCenter::WatchStrings()
{
    m_patches.emplace_back("SysAllocString",
                           [this, original = Real<decltype(SysAllocString)>("oleaut32", "SysAllocString")](
                               const wchar_t* text) { return *m_strings.insert(original(text)).first; });
    m_patches.emplace_back("SysFreeString", [this, original = Real<decltype(SysFreeString)>(
                                                       "oleaut32", "SysFreeString")](BSTR text) {
        EXPECT_EQ(m_strings.erase(text), 1u);
        original(text);
    });
}

void SecurityCenter::RegisterClass(const wchar_t* clsid, const Slots& product)
{
    static const Slots factory = MakeSlots({
        Slot(3,
             [](Object* self, IUnknown*, REFIID, void** out) {
                 return Make(self->product == &Locator() ? "Create locator" : "Create status", *self->product,
                             out);
             }),
    });
    CLSID id{};
    CLSIDFromString(clsid, &id);
    auto* const object = reinterpret_cast<IUnknown*>(NewObject(factory, &product));
    EXPECT_EQ(CoRegisterClassObject(id, object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &m_registrations.emplace_back()),
              S_OK);
}

SecurityCenter::Object* SecurityCenter::NewObject(const Slots& slots, const Slots* product)
{
    return &m_objects.emplace_back(slots.data(), product);
}

size_t SecurityCenter::LiveObjects() const
{
    return std::ranges::count_if(m_objects,
                                 [](const Object& object) { return !object.product && object.references; });
}

HRESULT SecurityCenter::Record(const std::string& call)
{
    g_center->m_calls.push_back(call);
    for (const auto& [start, result] : g_center->m_failures) {
        if (call.starts_with(start))
            return result;
    }
    return S_OK;
}

HRESULT SecurityCenter::Make(const std::string& call, const Slots& slots, void** out)
{
    const HRESULT result = Record(call);
    *out = SUCCEEDED(result) ? g_center->NewObject(slots) : nullptr;
    return result;
}

std::string SecurityCenter::Bstr(BSTR text)
{
    return g_center->m_strings.contains(text) ? '\'' + Narrow(text) + '\'' : "not a live BSTR";
}

HRESULT SecurityCenter::Query(Object* self, REFIID iid, void** out)
{
    if (ToText(iid) == "{9B8F6C6E-8A4A-4891-AF63-1A2F50924040}")
        return Make("Query IWscFWStatus", Status(), out);
    if (ToText(iid) == "{62F698CB-094A-4C68-9419-8E8C49420E59}")
        return Make("Query IWscFWStatus2", ProfileStatus(), out);
    *out = iid == IID_IUnknown || iid == IID_IClassFactory ? self : nullptr;
    if (!*out)
        return E_NOINTERFACE;
    ++self->references;
    return S_OK;
}

SecurityCenter::Slots SecurityCenter::MakeSlots(std::initializer_list<std::pair<size_t, void*>> methods)
{
    Slots slots;
    slots.fill(reinterpret_cast<void*>(+[] { return Record("a wrong slot"), E_NOTIMPL; }));
    slots[0] = reinterpret_cast<void*>(Query);
    slots[1] = reinterpret_cast<void*>(+[](Object* self) { return ++self->references; });
    slots[2] = reinterpret_cast<void*>(+[](Object* self) { return --self->references; });
    for (const auto& [number, method] : methods)
        slots[number] = method;
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::Locator()
{
    static const Slots slots = MakeSlots({
        Slot(3,
             [](Object*, BSTR space, BSTR user, BSTR password, BSTR locale, LONG flags, BSTR authority,
                void* context, void** out) {
                 return Make("ConnectServer " + Bstr(space) +
                                 Unused(user, password, locale, flags, authority, context),
                             Services(), out);
             }),
    });
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::Services()
{
    static const Slots slots = MakeSlots({
        Slot(6,
             [](Object*, BSTR path, LONG flags, void* context, void** out, void* callResult) {
                 return Make("GetObject " + Bstr(path) + Unused(flags, context, callResult), WmiClass(), out);
             }),
        Slot(14,
             [](Object*, Object* instance, LONG flags, void* context, void* callResult) {
                 return Record("PutInstance" +
                               Unused(instance->table != WmiInstance().data(), flags, context, callResult));
             }),
        Slot(16,
             [](Object*, BSTR path, LONG flags, void* context, void* callResult) {
                 return Record("DeleteInstance " + Bstr(path) + Unused(flags, context, callResult));
             }),
    });
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::WmiClass()
{
    static const Slots slots = MakeSlots({
        Slot(15, [](Object*, LONG flags,
                    void** out) { return Make("SpawnInstance" + Unused(flags), WmiInstance(), out); }),
    });
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::WmiInstance()
{
    static const Slots slots = MakeSlots({
        Slot(5,
             [](Object*, const wchar_t* name, LONG flags, VARIANT* value, LONG type) {
                 const std::string text = value->vt == VT_BSTR   ? Bstr(value->bstrVal)
                                          : value->vt == VT_BOOL ? to_string(value->boolVal)
                                                                 : "of a wrong type";
                 return Record("Put " + Narrow(name) + ' ' + text + Unused(flags, type));
             }),
    });
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::Status()
{
    static const Slots slots = MakeSlots({
        Slot(3,
             [](Object*, BSTR executable, BSTR name, BOOL third, BOOL alertUser) {
                 return Record("Register " + Bstr(executable) + ' ' + Bstr(name) + ' ' +
                               to_string(alertUser) + Unused(third));
             }),
        Slot(4, [](Object*) { return Record("Unregister"); }),
        Slot(5, [](Object*, int state) { return Record("UpdateStatus " + to_string(state)); }),
    });
    return slots;
}

const SecurityCenter::Slots& SecurityCenter::ProfileStatus()
{
    static const Slots slots = MakeSlots({
        Slot(6, [](Object*, int substatus) { return Record("Domain " + to_string(substatus)); }),
        Slot(7, [](Object*, int substatus) { return Record("Private " + to_string(substatus)); }),
        Slot(8, [](Object*, int substatus) { return Record("Public " + to_string(substatus)); }),
    });
    return slots;
}
