// The embedded web browser that shows the ranking page over the sky. For now
// it holds its place on the play field; pages come with the ranking list.
#pragma once

namespace platform {

struct Browser {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
};

}  // namespace platform
