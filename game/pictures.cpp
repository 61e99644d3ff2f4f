/*
 * Decodes the compiled-in BMP resources into the shared drawing surfaces and builds the program
 * icon from two sizes of picture.
 */
#include "game/pictures.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "game/mainwindow.h"
#include "platform/bmp.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "platform/window.h"

void LoadPictures() {
    const std::pair<const char*, platform::Surface*> pictures[] = {
        {"bmpTenkici", &bmpTenkici}, {"Expl", &Expl},     {"Dugmici", &Dugmici},
        {"DugmiciM", &DugmiciM},     {"bmpSunce", &bmpSunce},
    };
    // A new sheet needs only a row in this table; DecodeBmp gives the surface its size, so none
    // has to be set beforehand.
    for (auto [name, picture] : pictures) {
        const std::vector<std::uint8_t> bytes = platform::LoadResource("PICTURE", name);
        platform::DecodeBmp(bytes, *picture);  // a missing resource decodes to an empty picture
    }
}

void SetWindowIcon() {
    platform::Surface small, large;
    platform::DecodeBmp(platform::LoadResource("PICTURE", "WindowIcon32"), small);
    platform::DecodeBmp(platform::LoadResource("PICTURE", "WindowIcon64"), large);
    platform::SetProgramIcon({&small, &large});
}
