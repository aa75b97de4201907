#include "FirewallKey.h"
