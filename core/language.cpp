#include "core/language.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "core/compressed.h"
#include "core/textutil.h"
#include "core/utf.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "titles/fonts.h"

core::DynArray<std::u16string> TextTable;
std::u16string LanguageText, LoadedLanguageName, LanguageFontList;
std::int32_t UnicodeText = 0;
core::DynArray<std::u16string> LanguageFiles, LanguageNames;
std::int32_t LanguageUpper = -1;
std::int32_t LanguageBase = 0;
std::int32_t LanguageListBuilt = 0;

namespace core {

std::u16string AnsiToUtf16(std::string_view text) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::u16string out(text.size(), u'\0');
    std::transform(text.begin(), text.end(), out.begin(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : static_cast<char16_t>(b);
    });
    return out;
}

}  // namespace core

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::u16string_view kLineEnd = u"\r\n";
// Every table holds at least the built-in table's ids, so that no id the
// game shows (the highest is 78) lies outside it.
constexpr std::size_t kLeastTextCount = 80;

// The bytes from `from` on, as text.
std::string_view Tail(const Bytes& bytes, std::size_t from) {
    from = std::min(from, bytes.size());
    return {reinterpret_cast<const char*>(bytes.data()) + from, bytes.size() - from};
}

std::u16string Utf16Le(const Bytes& bytes, std::size_t from) {
    std::u16string out;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    return out;
}

std::u16string BuiltInText() {
    Bytes bytes = platform::LoadResource("CUSTOM", "VDR");
    UnpackData(bytes);
    return core::AnsiToUtf16(Tail(bytes, 0));
}

// A name that stays inside the program folder: no separator, no way up,
// nothing a C path would cut short.
bool IsBareName(std::string_view name) {
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The file to read for `name`; empty when there is none and the built-in
// text is to be used.
std::string LanguageFilePath(const std::string& name, bool defaultAsked) {
    if (AppDir.empty()) return {};
    if (IsBareName(name) && platform::FileExists(AppDir + name)) return AppDir + name;
    const std::string fallback = AppDir + core::Utf16ToUtf8(DefaultLanguageFile);
    if (!defaultAsked && platform::FileExists(fallback)) return fallback;
    return {};
}

// The file's bytes, or nothing when it can't be read or is over the limit;
// the size is known before anything is read.
std::optional<Bytes> ReadLanguageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || static_cast<std::uintmax_t>(size) > LargestLanguageFile || !in.seekg(0))
        return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) return std::nullopt;
    return bytes;
}

// The text of a language file, and whether it is wide text; nothing when the
// file is not usable.
std::optional<std::u16string> DecodeLanguageFile(Bytes bytes, std::int32_t& wide) {
    static constexpr std::uint8_t kMagic[4] = {'V', 'd', 'r', 0x1A};
    if (bytes.size() < 11 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    // Data that declare a length of 0 are left as they are by UnpackData and
    // hold no text.
    if (bytes[5] == 0 && bytes[6] == 0 && bytes[7] == 0 && bytes[8] == 0) return std::nullopt;
    UnpackData(bytes);
    if (bytes.size() <= 1) return std::nullopt;
    const std::uint8_t first = bytes[0];
    wide = 1;
    if (first == 0xFE || first == 0xFF) return Utf16Le(bytes, 2);
    if (first >= 0xEF && first <= 0xFD) return core::Utf8ToUtf16(Tail(bytes, 3));
    if (bytes[1] == 0) return Utf16Le(bytes, 0);
    wide = 0;
    return core::AnsiToUtf16(Tail(bytes, 0));
}

std::vector<std::u16string> SplitAt(std::u16string_view text, std::u16string_view separator) {
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::u16string_view::npos;
         start = end + separator.size())
        pieces.emplace_back(text.substr(start, end - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::u16string BodyOf(std::u16string_view text) {
    const std::size_t end = text.find(kLineEnd);
    return end == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(end + 2));
}

void BuildLanguageList() {
    const bool english = core::EqualsIgnoringCase(core::Utf16ToUtf8(LoadedLanguageName), "English");
    LanguageUpper = english ? 0 : 1;
    LanguageBase = LanguageUpper;
    LanguageFiles.Redim(0, LanguageUpper);
    LanguageNames.Redim(0, LanguageUpper);
    LanguageNames[0] = LoadedLanguageName;
    LanguageFiles[LanguageBase] = u"*";
    if (!english) LanguageNames[1] = u"English";
}

// The language's lines, then the built-in table's for the ids it lacks. The
// empty piece after a final CR LF is no text of its own, so it is filled too.
void FillTextTable() {
    std::vector<std::u16string> lines = SplitAt(LanguageText, kLineEnd);
    const std::size_t count = lines.size();
    if (lines.back().empty()) lines.pop_back();
    const std::vector<std::u16string> english = SplitAt(BodyOf(BuiltInText()), kLineEnd);
    const std::size_t size = std::max({count, english.size(), kLeastTextCount});
    TextTable.Redim(0, static_cast<int>(size) - 1);
    for (std::size_t id = 0; id < size; ++id) {
        const int at = static_cast<int>(id);
        if (id < lines.size()) TextTable[at] = std::move(lines[id]);
        else if (id < english.size()) TextTable[at] = english[id];
    }
}

}  // namespace

void LoadLanguageFile(std::u16string_view fileName) {
    UnicodeText = 0;
    const bool defaultAsked = fileName.empty();
    const std::string name = core::Utf16ToUtf8(defaultAsked ? DefaultLanguageFile : fileName);
    std::optional<std::u16string> text;
    if (fileName.size() != 1) {
        const std::string path = LanguageFilePath(name, defaultAsked);
        if (!path.empty())
            if (std::optional<Bytes> bytes = ReadLanguageFile(path))
                text = DecodeLanguageFile(std::move(*bytes), UnicodeText);
    }
    if (!text) text = BuiltInText();

    const std::size_t end = text->find(kLineEnd);
    const std::u16string header = text->substr(0, end);
    LanguageText = BodyOf(*text);
    const std::size_t star = header.find(u'*');
    LoadedLanguageName = header.substr(0, star);
    LanguageFontList = star == std::u16string::npos ? std::u16string() : header.substr(star + 1);
}

void SetLanguage(std::u16string_view fileName) {
    LoadLanguageFile(fileName);
    if (!LanguageListBuilt) {
        LanguageListBuilt = 1;
        BuildLanguageList();
    }
    Game.LanguageName = LoadedLanguageName;
    FillTextTable();
    if (!LanguageFontList.empty())
        for (const std::u16string& font : SplitAt(LanguageFontList, u","))
            AddFont(font);
}
