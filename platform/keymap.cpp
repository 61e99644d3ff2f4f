#include "platform/keymap.h"

#include <QtCore/qnamespace.h>

#include <string_view>

namespace platform {
namespace {

constexpr int VkReturn = 13;
constexpr int VkNumpad0 = 96;
constexpr int VkMultiply = 106;
constexpr int VkAdd = 107;
constexpr int VkSubtract = 109;
constexpr int VkDecimal = 110;
constexpr int VkDivide = 111;
constexpr int VkF1 = 112;
constexpr int VkOem102 = 226;

// The main block's character keys by scan code, each row as a US keyboard
// labels it from its first key on.
struct KeyRow {
    unsigned firstScanCode;
    std::string_view labels;
};
constexpr KeyRow UsRows[] = {
    {10, "1234567890-="},
    {24, "QWERTYUIOP[]"},
    {38, "ASDFGHJKL;'`"},
    {51, "\\ZXCVBNM,./"},
};
// The extra key of ISO keyboards, between the left Shift and Z.
constexpr unsigned IsoExtraScanCode = 94;

// The key that writes `ch` on a US keyboard, with or without Shift; 0 when
// none does.
int UsKeyWriting(int ch) {
    if (ch < 0x20 || ch > 0x7E) return 0;
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return ch;
    const char c = static_cast<char>(ch);
    // Shift+1 .. Shift+0, from the digit each is written with.
    constexpr std::string_view shiftedDigits = ")!@#$%^&*(";
    if (const auto digit = shiftedDigits.find(c); digit != std::string_view::npos) {
        return '0' + static_cast<int>(digit);
    }
    struct Punctuation {
        std::string_view written;  // unshifted, shifted
        int vk;
    };
    constexpr Punctuation punctuation[] = {
        {";:", 186}, {"=+", 187}, {",<", 188}, {"-_", 189}, {".>", 190}, {"/?", 191},
        {"`~", 192}, {"[{", 219}, {"\\|", 220}, {"]}", 221}, {"'\"", 222},
    };
    for (const Punctuation& p : punctuation) {
        if (p.written.find(c) != std::string_view::npos) return p.vk;
    }
    return 0;
}

int MainBlockKeyAt(unsigned scanCode) {
    if (scanCode == IsoExtraScanCode) return VkOem102;
    for (const KeyRow& row : UsRows) {
        if (scanCode >= row.firstScanCode && scanCode - row.firstScanCode < row.labels.size()) {
            return UsKeyWriting(row.labels[scanCode - row.firstScanCode]);
        }
    }
    return 0;
}

// With NumLock off the keypad's digits arrive as the navigation keys they
// double as; they still count as the digits.
int KeypadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VkNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Insert: return VkNumpad0;
    case Qt::Key_End: return VkNumpad0 + 1;
    case Qt::Key_Down: return VkNumpad0 + 2;
    case Qt::Key_PageDown: return VkNumpad0 + 3;
    case Qt::Key_Left: return VkNumpad0 + 4;
    case Qt::Key_Clear: return VkNumpad0 + 5;
    case Qt::Key_Right: return VkNumpad0 + 6;
    case Qt::Key_Home: return VkNumpad0 + 7;
    case Qt::Key_Up: return VkNumpad0 + 8;
    case Qt::Key_PageUp: return VkNumpad0 + 9;
    case Qt::Key_Asterisk: return VkMultiply;
    case Qt::Key_Plus: return VkAdd;
    case Qt::Key_Minus: return VkSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
    case Qt::Key_Delete: return VkDecimal;
    case Qt::Key_Slash: return VkDivide;
    case Qt::Key_Enter:
    case Qt::Key_Return: return VkReturn;
    default: return 0;
    }
}

int NamedKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VkReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    // AltGr is the right Alt key of most non-US layouts.
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
    }
}

}  // namespace

int VirtualKeyFromQt(int qtKey, unsigned scanCode, bool keypad) {
    if (keypad) {
        if (const int vk = KeypadKey(qtKey)) return vk;
    }
    if (const int vk = MainBlockKeyAt(scanCode)) return vk;
    if (const int vk = NamedKey(qtKey)) return vk;
    return UsKeyWriting(qtKey);
}

}  // namespace platform
