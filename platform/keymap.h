// Translation of the window system's key events into Windows virtual-key
// codes, the codes the game's keyboard handlers are written in.
#pragma once

namespace platform {

// Windows virtual-key code of a key event, or 0 for a key that has none.
//
// qtKey is the event's Qt::Key value, scanCode its native scan code (the X11
// or Wayland keycode: the Linux input code of the key + 8; 0 when the event
// has none, as with synthesised events and the offscreen platform), keypad
// whether the event came from the numeric keypad (Qt::KeypadModifier).
//
// Position rule: the letters A-Z, the digits 0-9 and the punctuation keys of
// the main block are named after where the key sits on a US keyboard, not
// after what the active layout writes with it. The key right of Tab gives 'Q'
// on AZERTY, the key right of the left Shift gives 'Z' on QWERTZ, and the
// digit row gives '1'..'0' even where it writes accented letters unshifted.
// The game places its rows of tank keys by position, so they stay under the
// player's fingers whatever the layout. The ISO key between the left Shift
// and Z, which a US keyboard lacks, gives 226. Only when there is no scan code
// does the Qt key decide, read as on a US layout (Shift+1 = '!' still gives
// '1').
//
// Keypad keys never take the main block's codes: the digit keys give 96-105
// whether NumLock is on or off (with it off they arrive as Home, Up, ...,
// and keypad 5 as Clear); * + - . / give 106, 107, 109, 110, 111 (the
// decimal key gives 110 also where the layout writes a comma with it, or
// Delete with NumLock off); keypad Enter gives 13.
int VirtualKeyFromQt(int qtKey, unsigned scanCode, bool keypad);

}  // namespace platform
