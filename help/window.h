// The help window.
#pragma once

// Unloads the window (its own unload clears Game.HelpOpen).
void UnloadHelpWindow();
// Clicks the window's repaint button: repaints the page's background.
void ClickHelpRefresh();
// Shows the help window (modeless).
void ShowHelpWindow();
