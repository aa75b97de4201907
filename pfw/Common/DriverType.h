// Which of the two families of network drivers the firewall uses.
#pragma once

#include <cstdint>

// The Windows headers have an enumerator of this name, so the type is spelt `enum DriverType`.
enum class DriverType : std::uint32_t { IM = 1, WLH = 2 };

// Decided by the first call in a process; a later change of ImFlag goes unnoticed.
enum DriverType GetDriverType();

// The file name of the family's driver-API library.
const wchar_t* GetDriverApiDllName();

// The family's driver services, as a list of terminated names that ends with an empty one.
const wchar_t* GetDriverServiceDependencies();
