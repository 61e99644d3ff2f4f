#include "network/firewall.h"

void RemoveFirewallException() {}  // will remove an exception added this run
