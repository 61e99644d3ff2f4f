// The main window's compiled-in pictures: the tank sprite sheet bmpTenkici,
// the fire texture Expl, the command-button sheets Dugmici and DugmiciM, the
// sun sheet bmpSunce, and the program's icon.
#pragma once

// Fills the sheets from the program's resources of type "PICTURE" (the BMP
// files of assets/pictures, by base name). A picture whose resource is
// missing or does not decode is left empty (0 × 0), and drawing from it then
// draws nothing.
void LoadPictures();
// Gives the program its icon from the compiled-in icon pictures.
void SetWindowIcon();
