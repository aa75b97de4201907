/* The status codes, event masks, records and callback types of ZkPfwApi.h. */
#ifndef ZKPFW_TYPES_H
#define ZKPFW_TYPES_H

#include <stddef.h>
#include <stdint.h>

/* The same types as BOOL, BYTE, SHORT, WORD, DWORD, ULONGLONG and WCHAR, without needing windows.h. */
typedef int PfwBool;
typedef unsigned char PfwByte;
typedef short PfwShort;
typedef unsigned short PfwWord;
typedef unsigned long long PfwCount;
#ifdef _WIN32
typedef unsigned long PfwDword;
typedef wchar_t PfwWideChar;
#else
typedef uint32_t PfwDword;
typedef uint16_t PfwWideChar;
#endif

/* The result of every function. The service and the suite's libraries have further codes of their own,
   which are passed on unchanged. */
typedef int PfwStatus;

enum {
    PFW_OK = 0,
    PFW_SRV_ALREADY_RUNNING = 3,            /* from a start: the service ran already */
    PFW_SRV_NOT_ACTIVE = 4,                 /* from a stop: the service did not run */
    PFW_ERR_FAILED = -10000,                /* no usable reply, or a failure without a code of its own */
    PFW_ERR_CREATE_FAILED = -10001,         /* a handle or its connection could not be created */
    PFW_ERR_SERVICE_CONTROL = -10002,       /* the Service Control Manager refused */
    PFW_ERR_REGISTRY_WRITE = -10003,        /* a registry value could not be written */
    PFW_ERR_NO_MEMORY = -10004,             /* out of memory */
    PFW_ERR_NOT_INSTALLED = -10007,         /* the service is not installed */
    PFW_ERR_NOT_RUNNING = -10008,           /* the service does not run */
    PFW_ERR_TIMEOUT = -10009,               /* the service did not answer in time, or died */
    PFW_ERR_TEREDO_STATUS = -10011,         /* the Teredo switch could not be read */
    PFW_ERR_INVALID_PARAMETER = -10012,     /* an argument is missing or out of range */
    PFW_ERR_INVALID_HANDLE = -10013,        /* the handle is not open, or one is needed */
    PFW_ERR_UNSUPPORTED_OS = -10014,        /* this version of Windows lacks the feature */
    PFW_ERR_INVALID_RULESET_INDEX = -10015, /* a rule-set index outside 1 to PFW_MAX_RULESET_INDEX */
    PFW_ERR_INVALID_RULE_INDEX = -10016,    /* rule index 0 */
    PFW_ERR_NO_BOTTOM_INDEX = -10021,       /* the rule set has no bottom index */
    PFW_ERR_CONNECTION = -10023,            /* the connection broke, or the handle is being closed */
    PFW_ERR_NO_IPC_PORT = -10024,           /* the service published no port; seen in the log only */
    PFW_ERR_START_TIMEOUT = -10026,         /* the service did not come up in time */
    PFW_ERR_STOP_TIMEOUT = -10027,          /* the service did not stop in time */
    PFW_ERR_STOP_PENDING_TIMEOUT = -10032,  /* an earlier stop did not end in time for a start */
    PFW_ERR_RECOVER_FAILED = -10033,        /* the vanished service could not be installed again */
    PFW_ERR_INVALID_INSTALL_PATH = -10035,  /* the path of the service's executable is unusable */
    PFW_ERR_START_AFTER_RECOVER = -10037,   /* the recovered service did not start */
    PFW_ERR_HASH_DLL = -10067,              /* the hash library is missing; seen in the log only */
    PFW_ERR_HASH_RECALC = -10068            /* an application's hash could not be computed or updated */
};

/* Event types. An event has one; a mask is several or-ed together. */
typedef PfwDword PfwEventMask;

/* The eleven firewall events, whose meaning the service defines: 0x1 to 0x80, 0x1000, 0x2000, 0x80000000. */
#define PFW_EVENT_FW_ALL 0x800030FFu
#define PFW_EVENT_IDS 0x00000200u
#define PFW_EVENT_IPC 0x00000400u
#define PFW_EVENT_NIC 0x00000800u
#define PFW_EVENT_GSS 0x00004000u
#define PFW_EVENT_APF_ASK 0x00020000u
#define PFW_EVENT_LOC 0x00040000u
#define PFW_EVENT_APF_NOTIFY 0x40000000u

/* The first argument of a PfwApfCallback. */
enum { PFW_APF_ASK = 0, PFW_APF_NOTIFY = 1 };

/* The types of rules that the library acts on; it passes others on untouched. */
typedef PfwDword PfwRuleType;
enum { PFW_RULE_APPLICATION = 1, PFW_RULE_GSS_EXCEPTION = 5, PFW_RULE_TEREDO = 6 };

/* The texts of zkPfwNdfSetString. */
enum {
    PFW_NDF_REPAIR_TITLE = 1,
    PFW_NDF_REPAIR_DESC = 2,
    PFW_NDF_ROOT_CAUSE_TITLE = 3,
    PFW_NDF_ROOT_CAUSE_DESC = 4
};

/* The one bit of zkPfwGetGnxProtocolStatus. */
#define PFW_PROTOCOL_IPV6 0x1u

#define PFW_MAX_RULESET_INDEX 0xFF00
#define PFW_MAX_PATH 260 /* characters, without the terminator */
#define PFW_HASH_SIZE 20

/* All records are packed. The service defines the fields named Opaque; the library only copies them. */
#pragma pack(push, 1)

typedef PfwByte PfwHash[PFW_HASH_SIZE];

typedef struct PfwEventData {
    PfwByte Opaque[39];
} PfwEventData;

/* An event as the service sends it. */
typedef struct PfwFwEvent {
    PfwByte Opaque0[2];
    uint64_t Subject;
    PfwDword Type;
    PfwWord Flags;
    PfwByte Opaque16[2];
    PfwEventData Data;
    PfwByte Direction;
    PfwByte PathIsWide;
    union {
        PfwWideChar Wide[PFW_MAX_PATH];
        char Narrow[2 * PFW_MAX_PATH]; /* in the ANSI code page */
    } Path;                            /* not terminated when it fills the field */
    PfwByte Opaque579[2];
    PfwDword FirstId; /* an ask event's answer echoes both ids and the token */
    PfwDword SecondId;
    PfwByte Opaque589[109];
    PfwWord RuleSetIndex;
    PfwWord RuleIndex;
    PfwByte Opaque702[4];
    PfwWord Extra; /* valid when Flags has bit 0x4000 */
    PfwByte Opaque708[2];
    PfwByte Token[16];
    PfwByte Opaque726[5];
} PfwFwEvent;

/* An event of the application filter, as its callback gets it. */
typedef struct PfwApfAskInfo {
    uint64_t Subject;
    PfwDword FirstId;
    PfwDword SecondId;
    PfwWord Direction;
    PfwDword FlagsValueIsOne;           /* 1 when the low 14 bits of the event's Flags are 1, else 0 */
    PfwDword FlagsHighBit;              /* bit 0x8000 of the event's Flags */
    PfwWideChar Path[PFW_MAX_PATH + 1]; /* always terminated */
    PfwEventData Data;
    PfwWord RuleSetIndex;
    PfwWord RuleIndex;
    PfwWord Extra; /* 0 when the event has none */
    PfwByte Token[16];
} PfwApfAskInfo;

typedef struct PfwLocInfo {
    PfwByte Opaque[189];
} PfwLocInfo;

typedef struct PfwStiInfo {
    PfwByte Opaque[62];
} PfwStiInfo;

typedef struct PfwAdapterInfo {
    PfwByte Opaque[313];
} PfwAdapterInfo;

typedef struct PfwIpAddress {
    PfwByte Opaque[20];
} PfwIpAddress;

typedef struct PfwNblEntry {
    PfwByte Opaque[192];
} PfwNblEntry;

/* The program that a rule is about. The library fills in a Hash that is all zero from the file at Path,
   but only while IsSystem is 0. For the path "SYSTEM" it sets IsSystem and clears the hash instead. So clear
   both Hash and IsSystem before a record is reused for another program. */
typedef struct PfwRuleProgram {
    PfwWideChar Path[PFW_MAX_PATH + 1];
    PfwHash Hash;
    PfwDword IsSystem;
} PfwRuleProgram;

typedef struct PfwRuleAddress {
    PfwDword Kind;
    PfwDword Macro; /* the number of the system macro when Kind is 6 */
    PfwByte Opaque8[40];
} PfwRuleAddress;

typedef struct PfwApplicationRuleBody {
    PfwByte Opaque0[644];
    PfwRuleProgram Program;
} PfwApplicationRuleBody;

typedef struct PfwTeredoRuleBody {
    PfwDword IpType;
    PfwByte Opaque4[4];
    PfwDword Direction;
    PfwRuleAddress Source;
    PfwRuleAddress Destination;
    PfwByte Opaque108[270];
    PfwDword Action;
    PfwByte Opaque382[266];
    PfwRuleProgram Program;
} PfwTeredoRuleBody;

typedef struct PfwRule {
    PfwByte Opaque0[136];
    PfwRuleType Type;
    union {
        PfwByte Opaque[2705];
        PfwApplicationRuleBody Application; /* PFW_RULE_APPLICATION */
        PfwTeredoRuleBody Teredo;           /* PFW_RULE_TEREDO */
    } Body;
} PfwRule;

/* The header of a rule set. Its RuleCount rules follow it directly in the same block of memory. */
typedef struct PfwRuleSet {
    PfwWord Index;
    PfwByte Opaque2[130];
    int32_t RuleCount;
} PfwRuleSet;

#define PFW_RULESET_SIZE(ruleCount) (sizeof(PfwRuleSet) + sizeof(PfwRule) * (size_t)(ruleCount))
#define PFW_RULESET_RULES(ruleSet) ((PfwRule*)((ruleSet) + 1))

typedef struct PfwDriverVersion {
    PfwByte Major;
    PfwByte Minor;
    PfwWord Build;
    PfwByte Opaque4[8];
    PfwDword HookType;
    PfwDword Arch;
} PfwDriverVersion;

typedef struct PfwFileVersion {
    PfwWord Major;
    PfwWord Minor;
    PfwWord Build;
} PfwFileVersion;

typedef struct PfwVersionInfo {
    PfwByte Library[6];
    PfwDriverVersion FilterDriver;
    PfwFileVersion TdiDriver;
    PfwFileVersion Service;
    PfwDword ZkfPattern; /* the highest number among the files zkf?????.ptn, or 0 */
    PfwDword ZklPattern; /* the same for zkl?????.ptn */
} PfwVersionInfo;

#pragma pack(pop)

/* C99 has no static_assert: a wrong size makes an array of negative length. */
#define PFW_ASSERT_SIZE(type, size) typedef char type##HasItsWireSize[sizeof(type) == (size) ? 1 : -1]
PFW_ASSERT_SIZE(PfwFwEvent, 731);
PFW_ASSERT_SIZE(PfwApfAskInfo, 609);
PFW_ASSERT_SIZE(PfwLocInfo, 189);
PFW_ASSERT_SIZE(PfwStiInfo, 62);
PFW_ASSERT_SIZE(PfwAdapterInfo, 313);
PFW_ASSERT_SIZE(PfwIpAddress, 20);
PFW_ASSERT_SIZE(PfwNblEntry, 192);
PFW_ASSERT_SIZE(PfwRule, 2845);
PFW_ASSERT_SIZE(PfwRuleSet, 136);
PFW_ASSERT_SIZE(PfwDriverVersion, 20);
PFW_ASSERT_SIZE(PfwFileVersion, 6);
PFW_ASSERT_SIZE(PfwVersionInfo, 46);
#undef PFW_ASSERT_SIZE

#ifdef __cplusplus
extern "C" {
#endif

/* The callbacks, one type for each family of events. A record is valid until the callback returns.
   ZkPfwApi.h tells on which threads they run. */
typedef void (*PfwFwCallback)(PfwDword type, const PfwFwEvent* event, void* context);
typedef void (*PfwIdsCallback)(uint64_t subject, PfwWord flags, const PfwEventData* data, void* context);
typedef void (*PfwIpcCallback)(uint64_t subject, void* context);
typedef void (*PfwNicCallback)(uint64_t subject, void* context);
typedef void (*PfwLocCallback)(uint64_t subject, const PfwLocInfo* location, void* context);

/* `ids` is the address of FirstId within the event, which is not aligned. */
typedef void (*PfwGssCallback)(uint64_t subject, const void* ids, const PfwEventData* data, void* context);

/* For PFW_APF_ASK the result is the decision and goes to the service; for PFW_APF_NOTIFY it is ignored. */
typedef PfwDword (*PfwApfCallback)(PfwWord kind, const PfwApfAskInfo* info, void* context);

#ifdef __cplusplus
}
#endif

#endif
