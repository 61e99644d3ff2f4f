// The firewall exception for network games. Linux desktops have no firewall
// manager the game could ask, so there is never an exception to remove.
#pragma once

void RemoveFirewallException();
