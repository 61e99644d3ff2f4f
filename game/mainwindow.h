// The main window: its pictures, its folders and its life from load to
// unload.
#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/window.h"

// The pictures of the main window. Ekran is the visible play field; the
// others are drawing layers, scratches and sprite sheets.
extern platform::Surface Wall;      // static background: sky, hills, terrain, panel
extern platform::Surface Ekran;     // what the screen shows
extern platform::Surface EkranB;    // back buffer each frame is composed in
extern platform::Surface P1;        // the tank layer
extern platform::Surface EkranF;    // cross-fade layer; the screen snapshot at start-up
extern platform::Surface PbS;       // scratch of the sun
extern platform::Surface pbtIme;    // measuring picture for title ink widths
extern platform::Surface pbIme, pbfIme;                 // a title line; what lies under it
extern platform::Surface IspRez, IspSat;                // status band scratches
extern platform::Surface pb48, pb48d, pb36, pb36d;      // counter scratches, plain and lit
extern platform::Surface pb48s, pb36s;                  // the counters' 20-pixel strips
extern platform::Surface pctMsg;                        // the in-game message box
extern platform::Surface Grad;                          // 512 × 512 colour gradient
extern platform::Surface Dugmici, DugmiciM;             // command-button sprite sheets
extern platform::Surface bmpTenkici, bmpSunce, Expl;    // tanks, sun, fire

// Main-window switches, 1 = off.
extern std::int32_t SoundMuted;
extern std::int32_t MusicMuted;

// Folders and file names, set once by InitPaths.
extern std::string AppPath, AppDir;
extern std::string WindowsFolder, SystemFolder, TempFolder, AppDataFolder, AppShortPath;
extern std::int32_t AppFreeSpace;  // free bytes of the program folder, at most 10240
extern std::string SettingsFilePath, ExePath, ExePathLower;
extern std::string TempFileBase, HelpHtmlPath, HelpBmpPath;

extern std::int32_t LoadTime;           // the clock when the window loaded
extern std::int32_t OwnSaverInstalled;  // the screen-saver check's result

void InitPaths();
// Unloads the help window, the settings dialog and the network dialog,
// those that are open, in this order.
void UnloadOpenDialogs();

class FrmMain final : public platform::WindowEvents {
public:
    void Form_Load();
    // Lays the window out and starts the first game; only the first resize
    // does anything, the play field keeps the size it got then.
    void Form_Resize(int width, int height);
    void Form_Unload();

    // The process should end (a second instance, or the window unloaded).
    bool Ending() const { return ending_; }

    void Resized(int width, int height) override;
    void KeyDown(int& keyCode, int shift) override;
    void KeyUp(int& keyCode, int shift) override;
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void MouseMove(int buttons, int shift, int x, int y) override;
    void DblClick() override;
    void GotFocus() override;
    void CloseRequested() override;

private:
    bool ending_ = false;
    bool laidOut_ = false;
    bool unloading_ = false;
};

extern FrmMain frmMain;

// The start procedure: loads the main window and shows it; returns the
// process's exit code.
int Main(int argc, char** argv);
