#pragma once

#include "ZkPfwTypes.h"
#include "log/Log.h"

// The versions as the drivers, the service's executable and the pattern files on the disk show them. What
// is missing stays zero. Logs in its caller's name.
PfwVersionInfo ReadVersionsFromDisk(LogSite site = LogSite::Here());

// Gives `lwf`, with the three version numbers of `wfp` when those are older. Does nothing with a null
// pointer.
void selectOlderVersion(PfwDriverVersion* out, const PfwDriverVersion* lwf, const PfwDriverVersion* wfp,
                        LogSite site = LogSite::Here());
