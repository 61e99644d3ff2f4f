// The language texts: every caption, label and message comes from the
// TextTable, filled from the built-in English text (resource VDR) or from a
// language file <name>.vdr in the program folder, and the language list that
// the settings dialog starts from.
//
// A language file is packed data ("Vdr" 0x1A) whose text is decided by its
// first byte: 0xFE or 0xFF UTF-16LE after two mark bytes, 0xEF to 0xFD UTF-8
// after three, otherwise Windows-1252 from byte 0 (UTF-16LE without a mark
// is recognised by its second byte being 0). Lines end with CR LF. Line 1 is
// the header, "Name" or "Name*Font,Font"; line n + 2 is the text of id n.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/bounded.h"

// Text id n = element n. After SetLanguage it always holds at least the
// ids of the built-in English table (0..79); ids that the language text
// lacks hold the English text.
extern core::DynArray<std::u16string> TextTable;
// The last loaded language text: the body after its header line, the name
// before the header's first "*", the font names after it (empty when none).
extern std::u16string LanguageText, LoadedLanguageName, LanguageFontList;
// 1 when the last loaded language text was UTF-16 or UTF-8: captions are
// then drawn as wide text.
extern std::int32_t UnicodeText;

// The language list, entries 0..LanguageUpper: file name ("*" = the built-in
// English, empty = through the default file) and display name. The arrays
// may be longer than the entries in use.
extern core::DynArray<std::u16string> LanguageFiles, LanguageNames;
extern std::int32_t LanguageUpper;
extern std::int32_t LanguageBase;       // index of the built-in English entry (0 or 1)
extern std::int32_t LanguageListBuilt;  // 1 once the first SetLanguage built the list

// The file every language choice is copied to, and that a missing file
// falls back to.
inline constexpr std::u16string_view DefaultLanguageFile = u"Vendrak.vdr";
// The largest language file read; a larger one is unusable.
inline constexpr std::uintmax_t LargestLanguageFile = 1 << 20;

// Reads and decodes one language text and sets UnicodeText,
// LoadedLanguageName, LanguageFontList and LanguageText; the TextTable stays
// as it is. `fileName` is a bare name in AppDir: empty = the default file; a
// single character = the built-in English. A name that is missing, or that
// holds "/", "\" or "..", falls back to the default file (unless that was
// asked for); a present file that can't be used (empty, not packed, corrupt,
// over LargestLanguageFile) falls back to the built-in English.
void LoadLanguageFile(std::u16string_view fileName);

// Makes a language the current one: loads it, builds the language list on
// its first call, sets Game.LanguageName, fills the TextTable and offers the
// header's fonts to the font table.
void SetLanguage(std::u16string_view fileName);

namespace core {

// Windows-1252 text to UTF-16. 0x80-0x9F take Windows' mapping; the five
// bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1
// controls of the same value, as Windows converts them.
std::u16string AnsiToUtf16(std::string_view text);

}  // namespace core
