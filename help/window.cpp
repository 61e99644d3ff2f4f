#include "help/window.h"

#include "game/state.h"

void UnloadHelpWindow() { Game.HelpOpen = 0; }  // will also delete its temporary files
void ClickHelpRefresh() {}                      // will repaint the page's background
void ShowHelpWindow() {}  // will open the help manual over its background
