/*
 * Fills a running game's state, copies a fresh one over it with CopyGameState and checks that the
 * setup comes from the fresh one while what play wrote goes back to 0.
 */
#include <gtest/gtest.h>

#include "game/state.h"

namespace {

TEST(GameState, CopyResetsWhatOnlyARunningGameWrites) {
    GameState game;
    // These two must outlive the copy, although next does not set them.
    game.LoopRunning = 2;
    game.NetDialogOpen = 1;
    game.Phase = PhaseOver;
    game.MyShots = 40;
    game.EnemiesDestroyed = 9;
    game.PauseStart = 1234;
    game.ResumeTime = 99;
    game.HelpOpen = game.SettingsOpen = 1;
    game.ActiveCommand = 6;
    game.StartMode = -1;
    game.NetWon = game.NetEndFollower = 1;
    game.GameCode = u"old";

    GameState next;
    next.FieldWidth = 1280;
    next.GameType = 2;
    next.GameCode = u"AM2e5V3s7L4";
    next.LanguageName = u"English";

    CopyGameState(game, next);
    EXPECT_EQ(game.LoopRunning, 2);  // the loop keeps running
    EXPECT_EQ(game.NetDialogOpen, 1);
    EXPECT_EQ(game.FieldWidth, 1280);
    EXPECT_EQ(game.GameType, 2);
    EXPECT_EQ(game.GameCode, u"AM2e5V3s7L4");
    EXPECT_EQ(game.LanguageName, u"English");
    // next leaves these at their defaults, so the values written above must not survive the copy.
    for (std::int32_t v : {game.Phase, game.MyShots, game.EnemiesDestroyed, game.PauseStart,
                           game.ResumeTime, game.HelpOpen, game.SettingsOpen, game.ActiveCommand,
                           game.StartMode, game.NetWon, game.NetEndFollower})
        EXPECT_EQ(v, 0);
}

}  // namespace
