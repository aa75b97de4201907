/* A tour of the library. scripts/demo runs it against a service that sends an event after each
   subscription, and restarts that service along the way. */
#include <ZkPfwApi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

enum { kPatienceMs = 60000, kDecision = 1, kRuleSet = 1, kTopRule = 1 };

static void Step(const char* what, PfwStatus status)
{
    if (status != PFW_OK) {
        printf("FAILED  %s (%d)\n", what, status);
        exit(EXIT_FAILURE);
    }
    printf("ok      %s\n", what);
    fflush(stdout);
}

static PfwStatus WaitFor(HANDLE signal)
{
    return WaitForSingleObject(signal, kPatienceMs) == WAIT_OBJECT_0 ? PFW_OK : PFW_ERR_TIMEOUT;
}

/* Callbacks run on threads of the library. Here each context is a Windows event that wakes main. */
static void OnIdsEvent(uint64_t subject, PfwWord flags, const PfwEventData* data, void* context)
{
    (void)flags;
    (void)data;
    printf("        IDS event about subject %llu\n", (unsigned long long)subject);
    SetEvent(context);
}

static PfwDword OnApplication(PfwWord kind, const PfwApfAskInfo* info, void* context)
{
    if (kind == PFW_APF_ASK) {
        printf("        asked about %ls, deciding %d\n", info->Path, kDecision);
        SetEvent(context);
    }
    return kDecision;
}

static void SetAndReadState(void* firewall, PfwDword state)
{
    PfwDword read = 0;
    Step("set the IDS state", zkPfwIdsSetState(firewall, state));
    Step("read the IDS state", zkPfwIdsGetState(firewall, &read));
    Step("find it as it was set", read == state ? PFW_OK : PFW_ERR_FAILED);
}

static void SwitchOn(void* firewall)
{
    PfwBool on = FALSE;
    Step("switch the firewall on", zkPfwFwEnable(firewall, TRUE));
    Step("read its switch", zkPfwFwIsEnabled(firewall, &on));
    Step("find it on", on ? PFW_OK : PFW_ERR_FAILED);
}

/* Adding completes the rule in place. The path "SYSTEM" needs no file to be hashed. */
static void AddAndReadRule(void* firewall)
{
    PfwRule added = {.Type = PFW_RULE_APPLICATION, .Body.Application.Program.Path = L"SYSTEM"};
    PfwRule read = {0};
    Step("add a rule", zkPfwRulAddToTop(firewall, kRuleSet, &added));
    Step("read the rule", zkPfwRulGet(firewall, kRuleSet, kTopRule, &read));
    Step("find it as it was added", memcmp(&read, &added, sizeof read) == 0 ? PFW_OK : PFW_ERR_FAILED);
}

int main(void)
{
    HANDLE notified = CreateEventW(NULL, FALSE, FALSE, NULL);
    HANDLE asked = CreateEventW(NULL, FALSE, FALSE, NULL);
    void* firewall = NULL;

    Step("open a handle", zkPfwInitialize(&firewall));
    SwitchOn(firewall);
    AddAndReadRule(firewall);
    SetAndReadState(firewall, 1);

    Step("subscribe to IDS events", zkPfwIdsEnableEvent(firewall, OnIdsEvent, notified));
    Step("receive an event", WaitFor(notified));
    Step("subscribe to ask events", zkPfwApfEnableEvent(firewall, OnApplication, asked));
    Step("answer an ask event", WaitFor(asked));

    /* The handle reconnects and subscribes again by itself. */
    puts("        waiting for the service to restart");
    fflush(stdout);
    Step("receive an event from the restarted service", WaitFor(notified));
    Step("answer its ask event", WaitFor(asked));
    SetAndReadState(firewall, 2);

    Step("close the handle", zkPfwFinalize(firewall));
    return EXIT_SUCCESS;
}
