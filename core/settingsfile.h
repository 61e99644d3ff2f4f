// The settings file: reading it at start-up, re-encoding after a change,
// writing it at exit.
#pragma once

#include <cstdint>
#include <vector>

// The encoded settings image; it holds 512 bytes when one was made this run
// (after a change, or taken from a settings file named on the command line).
extern std::vector<std::uint8_t> SettingsBytes;

void OpenCommandLineFile();
void LoadSettingsFile();
void SaveSettingsFile();
// Task of SettingsChangedTimer.
void ApplySettingsChange();
// Task of SaveSettingsTimer.
void StoreSettings();
// The size-change events of the play field, the tank layer and the gradient
// picture, which carry the decoding of the stored settings at start-up.
void Ekran_Resize();
void P1_Resize();
void Grad_Resize();
