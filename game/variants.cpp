/*
 * Prepares the next game's parameters in NextGame, either by drawing the free ones or by stepping
 * them on from the last prepared game. Both ways start from Sources, which tells fixed parameters
 * from free ones, and pass the result to Store, which writes the values together with the code
 * that names them. Derive has to come last, because it reads the stored shell count and the border
 * line. NextGame.FieldWidth must be set before either entry point is called.
 */
#include "game/variants.h"

#include <cstdlib>

#include "battlefield/records.h"
#include "battlefield/tanks.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "game/mainloop.h"
#include "game/state.h"
#include "network/netstate.h"
#include "platform/clock.h"

core::FixedArray<std::uint8_t, 0, 6> GameCodeBytes;

namespace {

using core::Floor;
using platform::Rnd;

// The six numbers in the order of the game code after D.
enum Param { D, M, E, V, S, L, ParamCount };

// Both arrays are indexed by Param. The type has no free mark, since it is neither drawn nor
// stepped.
struct Parameters {
    std::int32_t type = 0;
    std::int32_t value[ParamCount] = {};
    bool free[ParamCount] = {};
};

// Values and free marks of the settings, or of the network block while a
// network game is set up (negative there = free, magnitude = value).
Parameters Sources() {
    Parameters p;
    if (Net.State > 0) {
        const std::int32_t net[ParamCount] = {Net.NetTimeOrTanks, Net.NetMyTankCount,
                                              Net.NetEnemyTankCount, Net.NetSpeed,
                                              Net.NetShellCount, Net.NetLandscape};
        p.type = Net.NetGameType;
        for (int i = 0; i < ParamCount; ++i) {
            p.value[i] = std::abs(net[i]);
            // Zero counts as free too. An agreed -7 becomes the value 7 marked free, while 7 stays
            // fixed.
            p.free[i] = net[i] <= 0;
        }
    } else {
        const std::int32_t set[ParamCount] = {Settings.TimeOrTanks, Settings.MyTankCount,
                                              Settings.EnemyTankCount, Settings.Speed,
                                              Settings.ShellCount, Settings.Landscape};
        p.type = Settings.GameType;
        for (int i = 0; i < ParamCount; ++i) {
            // The sign may stay on here: a free value is replaced before it is stored, by a draw
            // in RollGameParameters or by NextGame's value in StepGameParameters.
            p.value[i] = set[i];
            p.free[i] = set[i] <= 0;
        }
    }
    return p;
}

// Keeps only the free marks of its argument; the type and all six values come from NextGame, so
// stepping goes on from the game prepared last.
Parameters Current(const Parameters& marks) {
    Parameters p = marks;
    p.type = NextGame.GameType;
    const std::int32_t now[ParamCount] = {NextGame.TimeOrTanks, NextGame.MyTankCount,
                                          NextGame.EnemyTankCount, NextGame.MaxSpeed,
                                          NextGame.ShellCount, NextGame.Landscape};
    for (int i = 0; i < ParamCount; ++i) p.value[i] = now[i];
    return p;
}

std::u16string Digits(std::int32_t n) {
    std::u16string out;
    for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
    return out;
}

// Writes the parameters, the game code and its bytes into NextGame.
void Store(const Parameters& p) {
    NextGame.GameType = p.type;
    NextGame.TimeOrTanks = p.value[D];
    NextGame.MyTankCount = p.value[M];
    NextGame.EnemyTankCount = p.value[E];
    NextGame.MaxSpeed = p.value[V];
    NextGame.ShellCount = p.value[S];
    NextGame.Landscape = p.value[L];

    std::u16string code;
    GameCodeBytes[0] = static_cast<std::uint8_t>(p.type);
    // Type 2 has no D parameter: its code starts with A alone and its D byte is 0.
    if (p.type == 2) {
        code = u"A";
        GameCodeBytes[1] = 0;
    } else {
        code = u"D";
        const char16_t letter = p.type == 0 ? u'T' : u'N';
        // Adding 32 makes the letter lower case, the sign of a free parameter. For type 0 with D
        // at 7, a fixed D gives DT7 and byte 7, a free one Dt7 and byte 33.
        code += p.free[D] ? static_cast<char16_t>(letter + 32) : letter;
        code += Digits(p.value[D]);
        GameCodeBytes[1] = static_cast<std::uint8_t>(p.value[D] + (p.free[D] ? 26 : 0));
    }
    static constexpr char16_t kLetters[] = u"MEVSL";
    for (int i = M; i <= L; ++i) {
        const char16_t letter = kLetters[i - M];
        code += p.free[i] ? static_cast<char16_t>(letter + 32) : letter;
        code += Digits(p.value[i]);
        // Byte 0 holds the type, so each parameter sits one place after its Param index. A free M
        // of 2 adds m2 to the code and stores 28.
        GameCodeBytes[i + 1] = static_cast<std::uint8_t>(p.value[i] + (p.free[i] ? 26 : 0));
    }
    NextGame.GameCode = code;
}

std::int32_t BaseBorderX() {
    const std::int32_t w = NextGame.FieldWidth;
    // A field 800 wide puts the border at 680; one 1024 wide puts it at 819.
    return core::Nearest(w * (w < 1000 ? 0.85 : 0.8));
}

// What follows from the parameters and the border line.
void Derive() {
    // More shells give a smaller factor: 5 shells make about 0.83, 15 make 0.5. The 0.5 also keeps
    // the division from being done in integers.
    NextGame.ShellFactor = static_cast<float>((15 - NextGame.ShellCount * 0.5) / 15);
    NextGame.ShiftKeyMode = Settings.ShiftKeyMode;
    NextGame.CtrlKeyMode = Settings.CtrlKeyMode;
    NextGame.ResultsOnInternet = Settings.ResultsOnInternet;
    NextGame.NextGameAuto = Settings.NextGameAuto;
    const std::int32_t w = NextGame.FieldWidth;
    NextGame.BorderZone = w - NextGame.BorderX;
    // This line lies as far left of the border as the right edge lies right of it. With width 800
    // and border 680, BorderZone is 120, ForwardLineX 560 and StopX 740.
    NextGame.ForwardLineX = 2 * NextGame.BorderX - w;
    NextGame.StopX = NextGame.BorderX + (w - NextGame.BorderX) / 2;
}

}  // namespace

void RollGameParameters() {
    Parameters p = Sources();
    if (Net.State > 0) {
        NextGame.BorderX = Net.NetBorderX;
        NextGame.PeerBorderX = Net.PeerFieldWidth - Net.NetBorderX;
        // The peer's three tanks show three different colours.
        const std::int32_t k = Floor(Rnd() * 3) + 1;
        // A k of 2 gives the kinds 2, 3 and 1.
        for (int i = 0; i < 3; ++i) Tanks[3 + i].Kind = (k - 1 + i) % 3 + 1;
    } else {
        if (p.free[D]) p.value[D] = Floor(Rnd() * 15) + 1;
        if (p.free[M]) {
            const double r1 = Rnd();
            // Multiplying two draws favours low counts while still reaching 3: draws of 0.8 and
            // 0.5 make 1.2, hence 2 tanks. The enemy count below works the same way over 3 to 10.
            p.value[M] = Floor(r1 * 3 * Rnd()) + 1;
        }
        if (p.free[E]) {
            const double r1 = Rnd();
            p.value[E] = Floor(r1 * 8 * Rnd()) + 3;
        }
        if (p.free[V]) p.value[V] = Floor(Rnd() * 8) + 3;
        if (p.free[S])
            p.value[S] = AutoPlayTimer.Period != 0 ? Floor(Rnd() * 4) + 3 : Floor(Rnd() * 5) + 2;
        // Draws give 2 to 10, so a free landscape becomes 1 only when StepGameParameters wraps it.
        if (p.free[L]) p.value[L] = Floor(Rnd() * 9) + 2;
        NextGame.BorderX = BaseBorderX();
        NextGame.PeerBorderX = 0;
    }
    Store(p);
    SettingsChangedTimer.Period = 0;
    MoveAndDrawTanks(0);
    Derive();
}

void StepGameParameters() {
    Parameters p = Current(Sources());
    // The odometer: the lowest free wheel goes up; one at its limit wraps to
    // 1 and carries to the next free wheel. D turns only in the defense types
    // and only through 1..10.
    static constexpr std::int32_t kLimit[ParamCount] = {10, 3, 10, 10, 15, 10};
    for (int i : {L, S, V, E, M, D}) {
        if (i == D && p.type == 2) break;
        if (!p.free[i]) continue;
        // With L at 10 and S at 4, both free, L becomes 1 and S becomes 5. A drawn D may exceed
        // its limit, and 12 wraps to 1 just as 10 does. When every free wheel wraps, the last
        // carry is dropped.
        if (p.value[i] < kLimit[i]) {
            p.value[i] += 1;
            break;
        }
        p.value[i] = 1;
    }
    Store(p);
    NextGame.BorderX = BaseBorderX();
    NextGame.PeerBorderX = Net.State > 0 ? NextGame.FieldWidth - NextGame.BorderX : 0;
    Derive();
}
