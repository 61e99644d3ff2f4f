/*
 * Starts the program, sets up its paths and pictures, hands window events to the game and shuts it
 * down. Main runs Form_Load, opens the window and waits until ending_ is set. The first usable
 * size makes Form_Resize build the surfaces and start a game, and the first focus starts the main
 * loop inside GotFocus. Form_Unload stops that loop, closes dialogs and network, may save the
 * settings, and sets ending_ last, which lets Main return. Setup and shutdown are split into
 * guarded steps, so a failure in one doesn't keep the later ones from running.
 */
#include "game/mainwindow.h"

#include <cctype>
#include <cstdio>

#include "core/guard.h"
#include "core/settingsfile.h"
#include "game/commands.h"
#include "game/environment.h"
#include "game/gamecycle.h"
#include "game/keyboard.h"
#include "game/mainloop.h"
#include "game/pictures.h"
#include "game/playwindow.h"
#include "game/state.h"
#include "network/dialog.h"
#include "network/firewall.h"
#include "network/netstate.h"
#include "network/poll.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "settings/dialog.h"
#include "help/window.h"

using core::Guarded;

platform::Surface Wall, Ekran, EkranB, P1, EkranF, PbS, pbtIme, pbIme, pbfIme, IspRez, IspSat;
platform::Surface pb48, pb48d, pb36, pb36d, pb48s, pb36s, pctMsg, Grad;
platform::Surface Dugmici, DugmiciM, bmpTenkici, bmpSunce, Expl;

std::int32_t SoundMuted = 0;
std::int32_t MusicMuted = 0;

std::string AppPath, AppDir;
std::string WindowsFolder, SystemFolder, TempFolder, AppDataFolder, AppShortPath;
std::int32_t AppFreeSpace = 0;
std::string SettingsFilePath, ExePath, ExePathLower;
std::string TempFileBase, HelpHtmlPath, HelpBmpPath;
std::int32_t LoadTime = 0;
std::int32_t OwnSaverInstalled = 0;

FrmMain frmMain;

void UnloadOpenDialogs() {
    Guarded([] {
        if (Game.HelpOpen > 0) UnloadHelpWindow();
    });
    Guarded([] {
        if (Game.SettingsOpen > 0) UnloadSettingsDialog();
    });
    Guarded([] {
        if (Game.NetDialogOpen > 0) UnloadNetworkDialog();
    });
}

void InitPaths() {
    AppPath = platform::ProgramFolder();
    AppDir = AppPath + "/";
    // This desktop has no Windows or System folder, and no firewall manager
    // that an exception could be added to.
    WindowsFolder.clear();
    SystemFolder.clear();
    Net.FirewallState = -1;
    TempFolder = platform::TempFolder();
    if (TempFolder.empty()) TempFolder = AppPath;
    AppDataFolder = platform::AppDataFolder();
    if (platform::IsWritableDirectory(AppPath)) {
        AppShortPath = AppPath;
        const std::int64_t free = platform::FreeSpace(AppPath);
        // The space is capped at 10240 before the cast, because a 64-bit count may not fit in 32
        // bits. A folder that can't be written to gives 0, and Form_Unload then saves no settings.
        AppFreeSpace = static_cast<std::int32_t>(free < 10240 ? free : 10240);
    } else {
        AppShortPath.clear();
        AppFreeSpace = 0;
    }
    const std::string exe = platform::ExecutableName();
    SettingsFilePath = AppDir + exe + ".vdp";
    // Linux programs carry no ".exe"; the path is the executable itself.
    ExePath = AppDir + exe;
    ExePathLower = ExePath;
    // std::tolower is undefined for negative values other than EOF, so a char above 127 goes
    // through unsigned char first.
    for (char& c : ExePathLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TempFileBase = TempFolder + "/TmpVk";
    HelpHtmlPath = TempFileBase + ".htm";
    HelpBmpPath = TempFileBase + ".bmp";
}

void FrmMain::Form_Load() {
    // A program that doesn't get the lock sets ending_, and Main then returns 0 before a window is
    // opened.
    if (!platform::TakeInstanceLock()) {
        ending_ = true;
        return;
    }
    Guarded([] { LoadTime = platform::ClockMs(); });
    Guarded([] { InitPaths(); });
    Guarded([] { OwnSaverInstalled = SuspendOwnScreenSaver(); });
    Guarded([] { SettingsBytes.clear(); });
    Guarded([] { OpenCommandLineFile(); });
    Guarded([] { platform::SeedRandom(platform::TimerSeed()); });
    Guarded([] { LoadSettingsFile(); });
}

void FrmMain::Form_Resize(int width, int height) {
    if (laidOut_ || ending_ || Game.LoopRunning > 0 || Game.HiddenInTray == 1) return;
    if (width <= 0 || height <= 0) return;
    // The layout runs once. The flag is set before the work, so a resize that arrives meanwhile is
    // turned away, while an empty size, refused above, doesn't use it up.
    laidOut_ = true;
    Guarded([&] {
        Wall.Resize(width, height);
        Ekran.Resize(width, height);
        Ekran_Resize();
        EkranB.Resize(width, height);
        P1.Resize(width, height);
        P1_Resize();
        EkranF.Resize(width, height);
    });
    Guarded([] {
        PbS.Resize(70, 63);
        pbtIme.Resize(2400, 24);
        pb48s.Resize(20, 0);
        pb36s.Resize(20, 0);
    });
    Guarded([] { LoadPictures(); });
    Guarded([] { InitPlayWindow(); });
    Guarded([] { platform::GrabScreen(EkranF, NextGame.ScreenWidth, NextGame.ScreenHeight); });
    Guarded([] {
        Game.StartMode = 0;
        StartGame();
    });
}

void FrmMain::Form_Unload() {
    // Escape, Alt+F4 and a close request can all lead here, and the wait for the quit message
    // handles events too, so a second call must do nothing.
    if (unloading_) return;
    unloading_ = true;
    Game.LoopRunning = 0;
    UnloadOpenDialogs();
    Guarded([] { ResetWorld(); });
    Guarded([] {
        // This return leaves the lambda, not Form_Unload: without started sockets the network part
        // is skipped and the rest goes on.
        if (Net.WinsockStarted <= 0) return;
        if (Net.State >= 16) {
            // Let the quit message leave before the sockets close.
            SendEndMessage(99);
            const std::int32_t start = platform::ClockMs();
            while (platform::ClockMs() - start < 500) platform::WaitEvents(10);
        }
        CloseNetwork();
        StopSockets();
        Net.WinsockStarted = 0;
    });
    Guarded([] {
        if (Net.FirewallState > 0) RemoveFirewallException();
    });
    Guarded([] {
        if (SaverWasActive != 0) RestoreScreenSaver();
    });
    Guarded([] {
        // The file is written just when the program folder had room for it at the start and a full
        // 512 bytes of settings are in memory.
        if (AppFreeSpace >= 512 && SettingsBytes.size() == 512) SaveSettingsFile();
    });
    Guarded([] { platform::SetShownInTaskbar(true); });
    ending_ = true;
}

void FrmMain::Resized(int width, int height) { Form_Resize(width, height); }

void FrmMain::KeyDown(int& keyCode, int shift) {
    Guarded([&] { Ekran_KeyDown(keyCode, shift); });
}

void FrmMain::KeyUp(int& keyCode, int shift) {
    Guarded([&] { Ekran_KeyUp(keyCode, shift); });
}

void FrmMain::MouseDown(int button, int shift, int x, int y) {
    Guarded([&] { Ekran_MouseDown(button, shift, x, y); });
}

void FrmMain::MouseUp(int button, int shift, int x, int y) {
    Guarded([&] { Ekran_MouseUp(button, shift, x, y); });
}

void FrmMain::MouseMove(int buttons, int shift, int x, int y) {
    Guarded([&] { Ekran_MouseMove(buttons, shift, x, y); });
}

void FrmMain::DblClick() {
    Guarded([] { Ekran_DblClick(); });
}

void FrmMain::GotFocus() {
    // After the shutdown LoopRunning is 0, so a late focus would start the main loop again without
    // this test.
    if (!ending_) Ekran_GotFocus();
}

void FrmMain::CloseRequested() { Form_Unload(); }

int Main(int argc, char** argv) {
    frmMain.Form_Load();
    if (frmMain.Ending()) return 0;
    if (!platform::InitApplication(argc, argv)) {
        std::fputs("vendrak: no display to show the game on\n", stderr);
        return 1;
    }
    Guarded(SetWindowIcon);
    platform::OpenGameWindow(u"Vendrak", &Ekran, &frmMain);
    // Until the play field's first focus starts the main loop, and whenever
    // the loop has stopped, the window's events are waited for here.
    while (!frmMain.Ending()) platform::WaitEvents(100);
    platform::CloseGameWindow();
    return 0;
}
