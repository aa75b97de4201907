// What the Security Center shows about the firewall. One record serves the process; any thread may use it.
#pragma once

struct WscProductInfo {
    wchar_t company[256];
    wchar_t product[256];
    wchar_t version[32];
    wchar_t executable[1024];
    bool alertUser;
};

// All empty until LoadWscProductInfo has run.
WscProductInfo GetWscProductInfo();
void SetWscProductInfo(const WscProductInfo& info);
