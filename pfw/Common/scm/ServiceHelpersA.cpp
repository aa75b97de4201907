// The narrow twins. The DLL calls none of them, so they are kept where its link leaves them out.
#include "scm/ServiceConfig.h"
#include "scm/ServiceRegistration.h"

int CanAccessServiceA(const char* name, DWORD access)
{
    return bool(Scm::Connection(GENERIC_READ, name, access));
}

int ChangeServiceDependencyA(const char* name, const char* dependencies)
{
    return Scm::ChangeConfig(name, SERVICE_NO_CHANGE, dependencies);
}

int ChangeServiceStartTypeA(const char* name, DWORD startType)
{
    return Scm::ChangeConfig(name, startType, nullptr);
}

int ChangeServiceDescriptionA(const char* name, const char* description)
{
    return Scm::ChangeDescription(name, description);
}

int InstallServiceA(DWORD serviceType, const char* name, const char* displayName, const char* imagePath,
                    DWORD startType, const char* dependencies, const char* loadOrderGroup)
{
    return Scm::Install<char>(
        {serviceType, name, displayName, imagePath, startType, dependencies, loadOrderGroup});
}

int CreateAutoStartServiceA(DWORD serviceType, const char* name, const char* displayName,
                            const char* imagePath, DWORD /*ignoredStartType*/, const char* dependencies,
                            const char* loadOrderGroup)
{
    const Scm::UniqueService manager = Scm::OpenManager(SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return kScmInstallNoManager;
    const Scm::Registration<char> wanted{serviceType,        name,         displayName,   imagePath,
                                         SERVICE_AUTO_START, dependencies, loadOrderGroup};
    return Scm::Create(manager, wanted) ? kScmDone : kScmCreateFailed;
}

int RemoveServiceA(const char* name)
{
    return Scm::Remove(name);
}
