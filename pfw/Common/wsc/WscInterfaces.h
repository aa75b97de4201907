// The Security Center's firewall status object, for which the toolchain has no header.
#pragma once

#include "wsc/Com.h"

inline constexpr CLSID kWscStatusClass = {
    0xF2102C37, 0x90C3, 0x450C, {0xB3, 0xF6, 0x92, 0xBE, 0x16, 0x93, 0xBD, 0xF2}};
inline constexpr IID kIidWscFWStatus = {
    0x9B8F6C6E, 0x8A4A, 0x4891, {0xAF, 0x63, 0x1A, 0x2F, 0x50, 0x92, 0x40, 0x40}};
inline constexpr IID kIidWscFWStatus2 = {
    0x62F698CB, 0x094A, 0x4C68, {0x94, 0x19, 0x8E, 0x8C, 0x49, 0x42, 0x0E, 0x59}};

enum class WscProductState : int { On = 0, Off = 1 };
enum class WscProductSubstatus : int { NoAction = 1, ActionNeeded = 3 };

// The order of the methods is the order of their slots.
struct IWscFWStatus : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Register(BSTR executable, BSTR name, BOOL alwaysFalse,
                                               BOOL alertUser) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unregister() = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateStatus(WscProductState state) = 0;
};

struct IWscFWStatus2 : IWscFWStatus {
    virtual HRESULT STDMETHODCALLTYPE UpdateDomainProfileSubstatus(WscProductSubstatus substatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdatePrivateProfileSubstatus(WscProductSubstatus substatus) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdatePublicProfileSubstatus(WscProductSubstatus substatus) = 0;
};
