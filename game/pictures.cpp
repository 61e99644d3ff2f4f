#include "game/pictures.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "game/mainwindow.h"
#include "platform/bmp.h"
#include "platform/resources.h"

void LoadPictures() {
    for (auto [name, picture] : {std::pair{"bmpTenkici", &bmpTenkici}, std::pair{"Expl", &Expl}}) {
        const std::vector<std::uint8_t> bytes = platform::LoadResource("PICTURE", name);
        platform::DecodeBmp(bytes, *picture);  // a missing resource decodes to an empty picture
    }
}
