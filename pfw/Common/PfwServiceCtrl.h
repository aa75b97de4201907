// The life cycle of the firewall service. The functions block the calling thread for as long as they wait
// and take no lock: the Service Control Manager decides between callers.
#pragma once

#include "ZkPfwTypes.h"
#include "base/Win32.h"

// 1 when the Service Control Manager knows the service and lets this process read it, else 0.
int CanAccessPfwService();

// IsServiceInstalled, for a service that must be registered too. PFW_ERR_SERVICE_CONTROL when that is
// not to be found out.
PfwStatus IsServiceInstalledEx();

// The driver services, in the form of GetDriverServiceDependencies; none when CancelDependency is set.
const wchar_t* GetServiceDependency();

// Registers the service in place of an older one, stores its folder and tells the Security Center, whose
// failures do not count. A path that ServiceExecutable finds unusable changes nothing; after that nothing
// is undone.
PfwStatus InstallPfwService(const wchar_t* exePath);

// InstallPfwService for the executable in the stored installation folder.
PfwStatus ReInstallService();

// Installs the service again when its registration has vanished, and applies the stored start type.
PfwStatus SelfRecover();

// Applies a start type and stores it for SelfRecover.
PfwStatus SetServiceStartType(DWORD startType);

// PFW_OK or PFW_SRV_ALREADY_RUNNING once IsPfwServiceRunning holds. A stop in progress is waited out first.
PfwStatus StartService();

// PFW_OK once the service has stopped; PFW_SRV_NOT_ACTIVE when it did not run.
PfwStatus StopService();

// Deletes the registration and then, as far as it can, the service's values and its entry in the Security
// Center. A running service runs on until it is stopped.
PfwStatus UninstallService();
