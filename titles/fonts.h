// The font table: the faces the titles and counters may use.
#pragma once

// Builds the font table from the built-in list and the installed fonts.
void LoadFontTable();
