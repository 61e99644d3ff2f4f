/*
 * Checks VirtualKeyFromQt, which turns a Qt key, an X11 keycode and a keypad flag into a Windows
 * virtual-key number. For main-block keys a known keycode decides, so a key keeps its number
 * whatever the layout writes on it. Without one the Qt key is read as if typed on a US keyboard,
 * and the keypad flag selects a separate set of numbers. Each test is a table handed to
 * ExpectKeys.
 */
#include "platform/keymap.h"

#include <QtCore/qnamespace.h>

#include <gtest/gtest.h>

namespace {

using platform::VirtualKeyFromQt;

struct KeyCase {
    const char* what;
    int qtKey;
    unsigned scanCode;  // X11 keycode, 0 = none
    // Needed because Qt reports the same key value for both blocks: Home is 36 in the main block
    // but 103 on the keypad.
    bool keypad;
    // The expected virtual key; 0 means that the key has none. Letters and digits have the code of
    // their ASCII capital or digit, so the tables write them as characters.
    int vk;
};

void ExpectKeys(std::initializer_list<KeyCase> cases) {
    for (const KeyCase& c : cases) {
        // A failed EXPECT does not stop the loop, so one run reports all wrong rows, each by its
        // name.
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.scanCode, c.keypad), c.vk) << c.what;
    }
}

// X11 keycodes of a few keys (Linux input code + 8).
constexpr unsigned ScanQ = 24, ScanW = 25, ScanY = 29, ScanA = 38, ScanL = 46, ScanSemicolon = 47,
                   ScanZ = 52, ScanM = 58, ScanSlash = 61, Scan1 = 10, Scan2 = 11, Scan0 = 19,
                   ScanMinus = 20, ScanIso = 94, ScanF = 41, ScanSpace = 65, ScanKeypad7 = 79;

TEST(KeyMap, MainBlockKeysAreNamedByTheirUsPosition) {
    // The same keycode must give the same result for different Qt keys: 24 is 'Q' whether the
    // layout writes Q or A there. Punctuation gets the number of the US key in that place, such as
    // 186 for the semicolon key, 189 for minus, 191 for slash and 226 for the extra ISO key. Space
    // carries a keycode too, but is found through its Qt key.
    ExpectKeys({
        {"US Q", Qt::Key_Q, ScanQ, false, 'Q'},
        {"AZERTY: the key right of Tab writes A", Qt::Key_A, ScanQ, false, 'Q'},
        {"AZERTY: the home-row key writes Q", Qt::Key_Q, ScanA, false, 'A'},
        {"AZERTY: the key right of Shift writes W", Qt::Key_W, ScanZ, false, 'Z'},
        {"AZERTY: the second key right of Tab writes Z", Qt::Key_Z, ScanW, false, 'W'},
        {"AZERTY: the key right of L writes M", Qt::Key_M, ScanSemicolon, false, 186},
        {"AZERTY: the key right of N writes a comma", Qt::Key_Comma, ScanM, false, 'M'},
        {"QWERTZ: Y and Z swapped", Qt::Key_Z, ScanY, false, 'Y'},
        {"Cyrillic letter on the F key", 0x0410, ScanF, false, 'F'},
        {"AZERTY digit row writes & unshifted", Qt::Key_Ampersand, Scan1, false, '1'},
        {"AZERTY digit row writes e-acute", Qt::Key_Eacute, Scan2, false, '2'},
        {"digit 0", Qt::Key_0, Scan0, false, '0'},
        {"shifted digit", Qt::Key_ParenRight, Scan0, false, '0'},
        {"minus key", Qt::Key_ParenRight, ScanMinus, false, 189},
        {"slash key", Qt::Key_Slash, ScanSlash, false, 191},
        {"L", Qt::Key_L, ScanL, false, 'L'},
        {"ISO extra key", Qt::Key_Less, ScanIso, false, 226},
        {"space has no letter position", Qt::Key_Space, ScanSpace, false, 32},
    });
}

TEST(KeyMap, WithoutScanCodeTheQtKeyIsReadAsOnAUsLayout) {
    // Shifted and unshifted characters of a US key lead to one number: an exclamation mark gives
    // '1', plus gives 187, the number of the equals key. A letter that no US key writes gives 0
    // instead of a guess.
    ExpectKeys({
        {"letter", Qt::Key_A, 0, false, 'A'},
        {"digit", Qt::Key_7, 0, false, '7'},
        {"shifted digit", Qt::Key_Exclam, 0, false, '1'},
        {"shifted digit", Qt::Key_At, 0, false, '2'},
        {"semicolon", Qt::Key_Semicolon, 0, false, 186},
        {"plus (shifted equals)", Qt::Key_Plus, 0, false, 187},
        {"comma", Qt::Key_Comma, 0, false, 188},
        {"underscore", Qt::Key_Underscore, 0, false, 189},
        {"period", Qt::Key_Period, 0, false, 190},
        {"question mark", Qt::Key_Question, 0, false, 191},
        {"tilde", Qt::Key_AsciiTilde, 0, false, 192},
        {"bracket", Qt::Key_BracketLeft, 0, false, 219},
        {"bar", Qt::Key_Bar, 0, false, 220},
        {"brace", Qt::Key_BraceRight, 0, false, 221},
        {"apostrophe", Qt::Key_Apostrophe, 0, false, 222},
        {"letter not on a US keyboard", Qt::Key_Eacute, 0, false, 0},
    });
}

TEST(KeyMap, KeypadKeysAreDistinctWithNumLockOnOrOff) {
    // Keypad digit n is 96 + n, so 5 gives 101. With NumLock off Qt sends the navigation key
    // instead, and the flag has to bring Home back to 103. The decimal key is 110 whether it
    // writes a period, a comma or Delete. Enter shares 13 with Return. The last rows repeat some
    // of these keys without the flag and must get their main-block numbers.
    ExpectKeys({
        {"NumLock on: 0", Qt::Key_0, 0, true, 96},
        {"NumLock on: 5", Qt::Key_5, 0, true, 101},
        {"NumLock on: 7 with scan code", Qt::Key_7, ScanKeypad7, true, 103},
        {"NumLock on: 9", Qt::Key_9, 0, true, 105},
        {"NumLock off: 0", Qt::Key_Insert, 0, true, 96},
        {"NumLock off: 1", Qt::Key_End, 0, true, 97},
        {"NumLock off: 2", Qt::Key_Down, 0, true, 98},
        {"NumLock off: 3", Qt::Key_PageDown, 0, true, 99},
        {"NumLock off: 4", Qt::Key_Left, 0, true, 100},
        {"NumLock off: 5", Qt::Key_Clear, 0, true, 101},
        {"NumLock off: 6", Qt::Key_Right, 0, true, 102},
        {"NumLock off: 7", Qt::Key_Home, 0, true, 103},
        {"NumLock off: 8", Qt::Key_Up, 0, true, 104},
        {"NumLock off: 9", Qt::Key_PageUp, 0, true, 105},
        {"*", Qt::Key_Asterisk, 0, true, 106},
        {"+", Qt::Key_Plus, 0, true, 107},
        {"-", Qt::Key_Minus, 0, true, 109},
        {".", Qt::Key_Period, 0, true, 110},
        {"decimal key writing a comma", Qt::Key_Comma, 0, true, 110},
        {"NumLock off: decimal key", Qt::Key_Delete, 0, true, 110},
        {"/", Qt::Key_Slash, 0, true, 111},
        {"Enter", Qt::Key_Enter, 0, true, 13},
        {"main-block Home", Qt::Key_Home, 0, false, 36},
        {"main-block Up", Qt::Key_Up, 0, false, 38},
        {"main-block Delete", Qt::Key_Delete, 0, false, 46},
        {"main-block minus", Qt::Key_Minus, 0, false, 189},
    });
}

TEST(KeyMap, NamedKeys) {
    // Function key n is 111 + n up to F24, so F12 gives 123 and F24 gives 135; F25 has no virtual
    // key and gives 0. Backtab is what Qt sends for Shift+Tab, which is still the Tab key, 9. The
    // last row makes sure that a keycode outside the known positions does not produce a number by
    // itself.
    ExpectKeys({
        {"Backspace", Qt::Key_Backspace, 0, false, 8},
        {"Tab", Qt::Key_Tab, 0, false, 9},
        {"Backtab", Qt::Key_Backtab, 0, false, 9},
        {"Return", Qt::Key_Return, 0, false, 13},
        {"Shift", Qt::Key_Shift, 0, false, 16},
        {"Ctrl", Qt::Key_Control, 0, false, 17},
        {"Alt", Qt::Key_Alt, 0, false, 18},
        {"Pause", Qt::Key_Pause, 0, false, 19},
        {"CapsLock", Qt::Key_CapsLock, 0, false, 20},
        {"Esc", Qt::Key_Escape, 0, false, 27},
        {"Space", Qt::Key_Space, 0, false, 32},
        {"PageUp", Qt::Key_PageUp, 0, false, 33},
        {"PageDown", Qt::Key_PageDown, 0, false, 34},
        {"End", Qt::Key_End, 0, false, 35},
        {"Left", Qt::Key_Left, 0, false, 37},
        {"Right", Qt::Key_Right, 0, false, 39},
        {"Down", Qt::Key_Down, 0, false, 40},
        {"Insert", Qt::Key_Insert, 0, false, 45},
        {"F1", Qt::Key_F1, 0, false, 112},
        {"F4", Qt::Key_F4, 0, false, 115},
        {"F10", Qt::Key_F10, 0, false, 121},
        {"F12", Qt::Key_F12, 0, false, 123},
        {"F24", Qt::Key_F24, 0, false, 135},
        {"F25", Qt::Key_F25, 0, false, 0},
        {"NumLock", Qt::Key_NumLock, 0, false, 144},
        {"ScrollLock", Qt::Key_ScrollLock, 0, false, 145},
        {"volume", Qt::Key_VolumeUp, 0, false, 0},
        {"Super", Qt::Key_Super_L, 0, false, 0},
        {"unknown", Qt::Key_unknown, 0, false, 0},
        {"unknown with an unknown scan code", Qt::Key_unknown, 200, false, 0},
    });
}

}  // namespace
