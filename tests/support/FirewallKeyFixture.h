#pragma once

#include "support/ScopedKey.h"

// The firewall key, empty at the start of the scope and gone at its end. For MACHINE_STATE programs only.
class FirewallKeyFixture : public ScopedKey {
public:
    FirewallKeyFixture() : ScopedKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Corvane\\KLD\\PFW") {}
};
