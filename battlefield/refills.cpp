#include "battlefield/refills.h"

#include <algorithm>
#include <vector>

#include "battlefield/records.h"
#include "core/numbers.h"
#include "game/gamecycle.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

namespace {

using core::Floor;
using platform::Rnd;

std::int32_t Capacity(int slot) { return slot >= 0 && slot <= 2 ? Game.ShellCount : 3; }

// A reloaded enemy advances faster, while it stays within the speed limit.
void ReloadEnemy(TankSlot& t) {
    t.ShellsLoaded += 1;
    if (t.Speed - 2 > -Game.MaxSpeed) t.Speed -= 2;
}

bool RefillMySide() {
    std::vector<int> candidates;
    for (int k = FirstTankSlot; k <= 2; ++k)
        if (Tanks[k].X > 0 && Tanks[k].ShellsLoaded < Capacity(k)) candidates.push_back(k);
    if (candidates.empty()) return false;
    const int pick = candidates.size() == 1
                         ? candidates[0]
                         : candidates[static_cast<std::size_t>(Floor(Rnd() * static_cast<double>(candidates.size())))];
    TankSlot& t = Tanks[pick];
    t.ShellsLoaded += 1;
    if (pick < 0) {
        // A reinforcement that reloads drives on faster.
        if (t.Speed + HalfFastSpeed <= FastSpeed) {
            t.Speed += HalfFastSpeed;
        } else if (t.Speed + CreepSpeed <= FastSpeed) {
            t.Speed += CreepSpeed;
        }
    }
    return true;
}

bool RefillEnemy() {
    const int n = std::min(std::max(Game.EnemyTankCount, -FirstTankSlot), 10);
    if (n <= 0) return false;
    TankSlot& drawn = Tanks[Floor(Rnd() * n) + 3];
    if (drawn.X > 0 && drawn.ShellsLoaded < 3) {
        ReloadEnemy(drawn);
        return true;
    }
    if (Rnd() < 0.5) {
        for (int k = 3; k <= n + 2; ++k) {
            if (Tanks[k].X > 0 && Tanks[k].ShellsLoaded == 0) {
                ReloadEnemy(Tanks[k]);
                return true;
            }
        }
    }
    // Nothing given, but a tank still lacks shells: the task must go on.
    for (int k = 3; k <= n + 2; ++k)
        if (Tanks[k].X > 0 && Tanks[k].ShellsLoaded < 3) return true;
    return false;
}

}  // namespace

void RefillShells() {
    const bool mine = RefillMySide();
    bool enemy = false;
    if (Net.State >= 16) {
        // The peer refills its own tanks.
        if (mine && Game.Phase == PhasePlaying) Net.SendStateNow = -1;
    } else {
        enemy = RefillEnemy();
    }
    if (mine) {
        TankStepTimer.Period = 1;  // the shell bars at the next pass
    } else if (enemy) {
        TankStepTimer.Period = 100;
    } else if (Game.Phase == PhasePlaying) {
        RefillTimer.Period = 0;  // all full: the next shot arms it again
    }
}
