// The main window's compiled-in pictures that the battle draws from: the
// tank sprite sheet bmpTenkici and the fire texture Expl.
#pragma once

// Fills bmpTenkici and Expl from the program's resources of type "PICTURE"
// (the BMP files of assets/pictures, by base name). A picture whose resource
// is missing or does not decode is left empty (0 × 0), and drawing from it
// then draws nothing.
void LoadPictures();
