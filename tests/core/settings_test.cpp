/*
 * Tests how the global Settings is filled and repaired. ApplySettings runs on the global
 * SettingsDigits, ValidateSettings on fields set by hand, and both leave their result in Settings
 * itself. ValidateSettings also reads the field size from NextGame to turn stored places into
 * pixels, so the size is set before the call. As these globals outlive a test, a fresh
 * GameSettings is assigned before each run.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/settingsimage.h"
#include "game/state.h"

namespace {

TEST(Settings, FirstStartGivesTheDefaults) {
    Settings = GameSettings{};
    SettingsDigits.clear();
    ApplySettings();
    EXPECT_EQ(Settings.ShiftKeyMode, 2);
    EXPECT_EQ(Settings.CtrlKeyMode, 2);
    EXPECT_EQ(Settings.ResultsOnInternet, 2);
    for (std::int32_t v : {Settings.Landscape, Settings.TimeOrTanks, Settings.Speed,
                           Settings.MyTankCount, Settings.EnemyTankCount, Settings.ShellCount,
                           Settings.GameType, Settings.NextGameAuto})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(Settings.PlayerName.empty());

    // An image of filler (first digit 0) gives the same.
    Settings = GameSettings{};
    // The entries behind the leading 0 are non-zero, so the defaults below show that they were not
    // taken over as settings.
    SettingsDigits.assign(512, 7);
    SettingsDigits[0] = 0;
    ApplySettings();
    EXPECT_EQ(Settings.ResultsOnInternet, 2);
    EXPECT_EQ(Settings.Speed, 0);
}

TEST(Settings, ValidateClampsBadValuesToTheirDefaults) {
    struct Case {
        // A pointer to member lets one loop set and read back a different field per row.
        std::int32_t GameSettings::*field;
        std::int32_t value, expected;
    };
    // A bad value falls back to the field's default, not to the nearest bound: ShiftKeyMode -1
    // becomes 2, and ShellCount 16 becomes 0 although 15 is kept.
    const Case cases[] = {
        {&GameSettings::GameType, 3, 0},          {&GameSettings::GameType, 2, 2},
        {&GameSettings::ShiftKeyMode, -1, 2},     {&GameSettings::CtrlKeyMode, 3, 2},
        {&GameSettings::ResultsOnInternet, 9, 2}, {&GameSettings::NextGameAuto, 2, 0},
        {&GameSettings::MyTankCount, 4, 0},       {&GameSettings::MyTankCount, 3, 3},
        {&GameSettings::EnemyTankCount, 11, 0},   {&GameSettings::Speed, 11, 0},
        {&GameSettings::Landscape, 10, 10},       {&GameSettings::Landscape, -1, 0},
        {&GameSettings::TimeOrTanks, 16, 0},      {&GameSettings::ShellCount, 15, 15},
        {&GameSettings::ShellCount, 16, 0},       {&GameSettings::PlayerNameLength, -4, 0},
        {&GameSettings::LanguageFileLength, 5, 5},
    };
    NextGame.FieldWidth = 800;
    NextGame.FieldHeight = 600;
    for (const Case& c : cases) {
        Settings = GameSettings{};
        Settings.*c.field = c.value;
        ValidateSettings();
        EXPECT_EQ(Settings.*c.field, c.expected) << "value " << c.value;
    }
}

TEST(Settings, PlacesTurnFromFiftiethsIntoPixels) {
    struct Case {
        std::int32_t width, height, stored, left, top;
    };
    const Case cases[] = {
        {800, 600, 25, 400, 300},
        {800, 600, 61, 976, 732},  // nothing keeps it on the screen here
        {800, 600, -3, 0, 0},
        {1275, 600, 1, 26, 12},    // 25.5: halves go to even
        {1275, 600, 3, 76, 36},    // 76.5
    };
    for (const Case& c : cases) {
        NextGame.FieldWidth = c.width;
        NextGame.FieldHeight = c.height;
        Settings = GameSettings{};
        // Left edges and widths scale with the field width, tops and heights with the field
        // height: 25 on 800 × 600 gives 25 · 800 / 50 = 400 and 25 · 600 / 50 = 300. A negative
        // place becomes 0. The pixels overwrite the stored value, so the struct is rebuilt for
        // each row.
        Settings.OptionsLeft = Settings.HelpLeft = Settings.HelpWidth = Settings.NetLeft = c.stored;
        Settings.OptionsTop = Settings.HelpTop = Settings.HelpHeight = Settings.NetTop = c.stored;
        Settings.OptionsWidth = Settings.NetHeight = c.stored;
        ValidateSettings();
        SCOPED_TRACE(testing::Message() << c.width << " wide, stored " << c.stored);
        for (std::int32_t v : {Settings.OptionsLeft, Settings.HelpLeft, Settings.HelpWidth, Settings.NetLeft})
            EXPECT_EQ(v, c.left);
        for (std::int32_t v : {Settings.OptionsTop, Settings.HelpTop, Settings.HelpHeight, Settings.NetTop})
            EXPECT_EQ(v, c.top);
        // The dialogs' own sizes are not stored places.
        EXPECT_EQ(Settings.OptionsWidth, c.stored);
        EXPECT_EQ(Settings.NetHeight, c.stored);
    }
}

}  // namespace
