// Pins the fields of the public records to the offsets that the service uses.
#include "ZkPfwTypes.h"

static_assert(offsetof(PfwFwEvent, Subject) == 2);
static_assert(offsetof(PfwFwEvent, Type) == 10);
static_assert(offsetof(PfwFwEvent, Flags) == 14);
static_assert(offsetof(PfwFwEvent, Data) == 18);
static_assert(offsetof(PfwFwEvent, Direction) == 57);
static_assert(offsetof(PfwFwEvent, Path) == 59);
static_assert(offsetof(PfwFwEvent, FirstId) == 581);
static_assert(offsetof(PfwFwEvent, RuleSetIndex) == 698);
static_assert(offsetof(PfwFwEvent, Extra) == 706);
static_assert(offsetof(PfwFwEvent, Token) == 710);

static_assert(offsetof(PfwApfAskInfo, Path) == 26);
static_assert(offsetof(PfwApfAskInfo, Data) == 548);
static_assert(offsetof(PfwApfAskInfo, Token) == 593);

static_assert(offsetof(PfwRule, Type) == 136);
static_assert(offsetof(PfwRule, Body.Application.Program.Path) == 784);
static_assert(offsetof(PfwRule, Body.Application.Program.Hash) == 1306);
static_assert(offsetof(PfwRule, Body.Application.Program.IsSystem) == 1326);
static_assert(offsetof(PfwRule, Body.Teredo.Direction) == 148);
static_assert(offsetof(PfwRule, Body.Teredo.Source) == 152);
static_assert(offsetof(PfwRule, Body.Teredo.Destination) == 200);
static_assert(offsetof(PfwRule, Body.Teredo.Action) == 518);
static_assert(offsetof(PfwRule, Body.Teredo.Program.Path) == 788);
static_assert(offsetof(PfwRuleSet, RuleCount) == 132);

static_assert(offsetof(PfwDriverVersion, HookType) == 12);
static_assert(offsetof(PfwVersionInfo, TdiDriver) == 26);
static_assert(offsetof(PfwVersionInfo, ZkfPattern) == 38);
