/*
 * Runs LoadLanguageFile and SetLanguage on language files written to a temporary program folder,
 * then checks the globals they fill. Loading chooses between the requested file, the default
 * Vendrak.vdr and the built-in English, then unpacks and decodes it and separates the header's
 * name and fonts from the texts. SetLanguage goes on to fill TextTable, the language list and the
 * font table. As the results live in globals, a test reads them before its next call, and
 * LanguageListBuilt must be 0 before a call that is to build the list anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/language.h"
#include "game/mainwindow.h"
#include "game/state.h"
#include "platform/system.h"
#include "titles/fonts.h"
#include "tools/packer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The result of KindOf can be dereferenced unchecked because a name ending in .vdr has a kind.
Bytes Packed(const Bytes& text) { return tools::PackData(text, *tools::KindOf("x.vdr")); }
Bytes Packed(std::string_view text) { return Packed(Of(text)); }

// Writes each code unit low byte first, whatever the byte order of the machine: U+0421 becomes
// 0x21 0x04. No mark is added; cases that want one join it in front.
Bytes Utf16Le(std::u16string_view text) {
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A program folder of the test's own, inside the build folder so that
// builds running side by side don't share it, with AppDir pointing into it
// and the language list not yet built.
class LanguageTest : public testing::Test {
protected:
    // The program folder sits one level below root_, so that a test can write "../de.vdr" and
    // still stay inside what TearDown deletes. MakeFolder also clears what an interrupted run left
    // behind. The old AppDir has to be saved before it is replaced.
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(platform::ProgramFolder()) / (std::string("language_") + test->name());
        folder_ = root_ / "program";
        MakeFolder();
        savedAppDir_ = AppDir;
        AppDir = folder_.string() + "/";
        LanguageListBuilt = 0;
    }
    void TearDown() override {
        AppDir = savedAppDir_;
        fs::remove_all(root_);
    }
    void MakeFolder() {
        fs::remove_all(root_);
        fs::create_directories(folder_);
    }
    void Write(const fs::path& name, const Bytes& bytes) {
        // The stream is closed when the function returns, so the bytes are on file before a test
        // loads them. Truncation lets a test write the same name again with shorter content.
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root_, folder_;

private:
    std::string savedAppDir_;
};

TEST_F(LanguageTest, FindsAndDecodesOrFallsBack) {
    const Bytes fallback = Packed("Standard\r\nNeu\r\n");
    struct Case {
        const char* what;
        std::u16string request;
        std::vector<std::pair<std::string, Bytes>> files;
        std::u16string name, fonts, firstText;
        int unicode;
    };
    // The default stands in only for a file that can't be found or whose name holds a path. A file
    // that is there but empty, unpacked, corrupt or too large leads to the built-in English, even
    // with a default present. In the declared-length case N is 0, so unpacking succeeds but leaves
    // the packed header in place, which is no language text. The too-large file is valid apart
    // from its trailing zeros, which unpacking would ignore, so only the size limit can reject it.
    const Case cases[] = {
        {"missing, no default", u"de.vdr", {}, u"English", u"", u"New Game", 0},
        {"missing: the default", u"de.vdr", {{"Vendrak.vdr", fallback}}, u"Standard", u"", u"Neu", 0},
        {"empty name: the default", u"", {{"Vendrak.vdr", fallback}}, u"Standard", u"", u"Neu", 0},
        {"empty name, no default", u"", {}, u"English", u"", u"New Game", 0},
        {"one character: built-in", u"*", {{"Vendrak.vdr", fallback}}, u"English", u"", u"New Game", 0},
        {"empty file", u"de.vdr", {{"de.vdr", {}}, {"Vendrak.vdr", fallback}}, u"English", u"", u"New Game", 0},
        {"plain text", u"de.vdr", {{"de.vdr", Of("Deutsch\r\nNeues Spiel\r\n")}, {"Vendrak.vdr", fallback}},
         u"English", u"", u"New Game", 0},
        {"corrupt packing", u"de.vdr",
         {{"de.vdr", [] { Bytes b = Packed("Deutsch\r\nX\r\n"); b[4] ^= 1; return b; }()}},
         u"English", u"", u"New Game", 0},
        {"declared length 0", u"de.vdr",
         {{"de.vdr", Join(Of(std::string_view("Vdr\x1A\0\0\0\0\0\0\0", 11)), Of("Deutsch\r\n"))}},
         u"English", u"", u"New Game", 0},
        {"a folder by the name", u"dir.vdr", {{"Vendrak.vdr", fallback}}, u"Standard", u"", u"Neu", 0},
        {"UTF-16 with its mark", u"sr.vdr",
         {{"sr.vdr", Packed(Join({0xFF, 0xFE}, Utf16Le(u"Српски\r\nНова игра\r\n")))}},
         u"Српски", u"", u"Нова игра", 1},
        {"big-endian mark, still little-endian", u"sr.vdr",
         {{"sr.vdr", Packed(Join({0xFE, 0xFF}, Utf16Le(u"Српски\r\nНова\r\n")))}}, u"Српски", u"", u"Нова", 1},
        {"UTF-16 without a mark", u"sr.vdr", {{"sr.vdr", Packed(Utf16Le(u"Srpski\r\nNova\r\n"))}},
         u"Srpski", u"", u"Nova", 1},
        {"UTF-8 with its mark", u"de.vdr", {{"de.vdr", Packed("\xEF\xBB\xBF" "Deutsch\r\nN\xC3\xA4" "chstes\r\n")}},
         u"Deutsch", u"", u"Nächstes", 1},
        {"UTF-8: any three lead bytes skipped", u"de.vdr", {{"de.vdr", Packed("\xF0\x01\x02\xC3\x9C" "ber\r\nx")}},
         u"Über", u"", u"x", 1},
        {"Windows-1252", u"fr.vdr", {{"fr.vdr", Packed("Fran\xE7" "ais\r\n\x80\x8A\x9F\x81\x93\r\n")}},
         u"Français", u"", u"€ŠŸ\u0081“", 0},
        {"a header with fonts", u"de.vdr", {{"de.vdr", Packed("Deutsch*Arial Unicode MS,Tahoma\r\nX\r\n")}},
         u"Deutsch", u"Arial Unicode MS,Tahoma", u"X", 0},
        {"no line end at all", u"de.vdr", {{"de.vdr", Packed("Deutsch*Arial")}}, u"Deutsch", u"Arial", u"", 0},
        {"path up", u"../de.vdr", {{"Vendrak.vdr", fallback}}, u"Standard", u"", u"Neu", 0},
        {"path down", u"sub/de.vdr", {}, u"English", u"", u"New Game", 0},
        {"Windows path", u"sub\\de.vdr", {{"Vendrak.vdr", fallback}}, u"Standard", u"", u"Neu", 0},
        {"too large", u"de.vdr",
         {{"de.vdr", Join(Packed("Deutsch\r\nX\r\n"), Bytes(LargestLanguageFile, 0))}}, u"English", u"",
         u"New Game", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files that a name with a path would reach, and a folder.
        MakeFolder();
        fs::create_directories(folder_ / "sub");
        fs::create_directories(folder_ / "dir.vdr");
        // These two carry names that no case expects. If a request with a path were followed,
        // "Unten" or "Oben" would turn up as the language name instead of the fallback.
        Write("sub/de.vdr", Packed("Unten\r\nX\r\n"));
        Write("../de.vdr", Packed("Oben\r\nX\r\n"));
        for (const auto& [name, bytes] : c.files) Write(name, bytes);
        // Starts from the opposite value, so that a load which merely left UnicodeText alone would
        // fail the check below.
        UnicodeText = 1 - c.unicode;
        LoadLanguageFile(c.request);
        EXPECT_EQ(LoadedLanguageName, c.name);
        EXPECT_EQ(LanguageFontList, c.fonts);
        // LanguageText starts after the header line. Without a CR LF, find returns npos and substr
        // takes the whole text, as the case ending in a bare "x" needs.
        EXPECT_EQ(LanguageText.substr(0, LanguageText.find(u"\r\n")), c.firstText);
        EXPECT_EQ(UnicodeText, c.unicode);
    }
}

TEST_F(LanguageTest, BuiltInTextMakesTheOneEntryList) {
    // The default file is German, so finding English below proves that "*" doesn't fall through to
    // it. The later call with an empty name does load it.
    Write("Vendrak.vdr", Packed("Deutsch\r\nNeues Spiel\r\n"));
    SetLanguage(u"*");
    EXPECT_EQ(Game.LanguageName, u"English");
    ASSERT_EQ(LanguageUpper, 0);
    EXPECT_EQ(LanguageBase, 0);
    EXPECT_EQ(LanguageFiles[0], u"*");
    EXPECT_EQ(LanguageNames[0], u"English");
    // The final CR LF gives the 80th, empty, element.
    ASSERT_EQ(TextTable.Upper(), 79);
    EXPECT_EQ(TextTable[0], u"New Game");
    EXPECT_EQ(TextTable[19], u"");
    EXPECT_EQ(TextTable[78], u"OK");
    EXPECT_EQ(TextTable[79], u"");

    // The list is built by the first call only.
    SetLanguage(u"");
    EXPECT_EQ(Game.LanguageName, u"Deutsch");
    EXPECT_EQ(LanguageUpper, 0);
}

TEST_F(LanguageTest, ListOfAnotherLanguageAndLowerCaseEnglish) {
    Write("de.vdr", Packed("Deutsch\r\nNeues Spiel\r\n"));
    SetLanguage(u"de.vdr");
    // The upper values are last indexes, so 1 means two entries. The language loaded when the list
    // is built comes first, with an empty file name, and English follows under "*".
    ASSERT_EQ(LanguageUpper, 1);
    EXPECT_EQ(LanguageBase, 1);
    EXPECT_EQ(LanguageFiles[0], u"");
    EXPECT_EQ(LanguageNames[0], u"Deutsch");
    EXPECT_EQ(LanguageFiles[1], u"*");
    EXPECT_EQ(LanguageNames[1], u"English");

    Write("en.vdr", Packed("english\r\nNew Game\r\n"));
    // Without this reset the two entries from the first call would stay. The new list has just
    // one, because a loaded name that matches English apart from case takes the place of the
    // built-in entry.
    LanguageListBuilt = 0;
    SetLanguage(u"en.vdr");
    ASSERT_EQ(LanguageUpper, 0);
    EXPECT_EQ(LanguageBase, 0);
    EXPECT_EQ(LanguageFiles[0], u"*");
    EXPECT_EQ(LanguageNames[0], u"english");
}

TEST_F(LanguageTest, MissingTextsComeFromTheBuiltInTable) {
    // An empty line inside the file is a text of its own and stays empty, as id 1 of the first
    // case shows. Only ids beyond the file's last text are filled from English, so id 3 there is
    // "Pause".
    const std::pair<const char*, std::vector<std::u16string>> cases[] = {
        // The last line ends with CR LF: ids after it are English.
        {"Deutsch\r\nNeues Spiel\r\n\r\nGleiches Spiel\r\n",
         {u"Neues Spiel", u"", u"Gleiches Spiel", u"Pause"}},
        // The last line without one is a text of its own.
        {"Deutsch\r\nNeues Spiel\r\nN\xE4" "chstes", {u"Neues Spiel", u"Nächstes", u"Same Game"}},
        // A header and nothing else: every text is English.
        {"Deutsch\r\n", {u"New Game", u"Next Game"}},
        {"Deutsch", {u"New Game", u"Next Game"}},
    };
    for (const auto& [file, texts] : cases) {
        SCOPED_TRACE(file);
        Write("de.vdr", Packed(file));
        SetLanguage(u"de.vdr");
        ASSERT_EQ(TextTable.Upper(), 79);
        for (std::size_t id = 0; id < texts.size(); ++id) EXPECT_EQ(TextTable[static_cast<int>(id)], texts[id]);
        EXPECT_EQ(TextTable[78], u"OK");
    }

    // A longer text keeps all its lines, the empty piece after the last CR LF
    // included.
    std::string longer = "Deutsch\r\n";
    for (int id = 0; id < 90; ++id) longer += std::to_string(id) + "\r\n";
    Write("de.vdr", Packed(longer));
    SetLanguage(u"de.vdr");
    // Ids 0 to 89 plus the empty piece make 91 elements. English has 80 and so adds nothing, and
    // id 78 is the file's own text, not "OK".
    ASSERT_EQ(TextTable.Upper(), 90);
    EXPECT_EQ(TextTable[78], u"78");
    EXPECT_EQ(TextTable[89], u"89");
    EXPECT_EQ(TextTable[90], u"");
}

TEST_F(LanguageTest, HeaderFontsAreOfferedToTheFontTable) {
    BuildFontTable({u"Verdana", u"Gentium", u"Noto Sans"});
    // One font is listed at the start, at index 0, so accepted header fonts take indexes 1 and 2.
    ASSERT_EQ(FontUpper, 0);
    // Offered unchanged and in order: " Verdana" keeps its blank and is not
    // installed, "verdana" is listed already, "Missing" is not installed.
    Write("de.vdr", Packed("Deutsch*Noto Sans,Gentium, Verdana,verdana,Missing\r\nX\r\n"));
    SetLanguage(u"de.vdr");
    EXPECT_EQ(Game.LanguageName, u"Deutsch");
    ASSERT_EQ(FontUpper, 2);
    EXPECT_EQ(Fonts[1].Name, u"Noto Sans");
    EXPECT_EQ(Fonts[2].Name, u"Gentium");
    EXPECT_EQ(Fonts[2].Added, 1);
}

// The German file that the build packs beside the program.
TEST_F(LanguageTest, ShippedGermanFile) {
    const fs::path shipped = fs::path(platform::ProgramFolder()) / ".." / "deutsch.vdr";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    fs::copy_file(shipped, folder_ / "deutsch.vdr");
    SetLanguage(u"*");
    // The English texts are copied out first because the next SetLanguage call replaces the
    // contents of TextTable.
    std::vector<std::u16string> english;
    for (int id = 0; id < 80; ++id) english.push_back(TextTable[id]);

    SetLanguage(u"deutsch.vdr");
    EXPECT_EQ(LoadedLanguageName, u"Deutsch");
    EXPECT_EQ(LanguageFontList, u"");
    EXPECT_EQ(UnicodeText, 1);
    ASSERT_EQ(TextTable.Upper(), 79);
    EXPECT_EQ(TextTable[1], u"Nächstes Spiel");
    EXPECT_EQ(TextTable[65], u"Übernehmen");
    EXPECT_EQ(TextTable[78], u"OK");
    // Every id is translated, and the same ids are empty.
    for (int id = 0; id < 80; ++id)
        EXPECT_EQ(TextTable[id].empty(), english[static_cast<std::size_t>(id)].empty()) << id;
}

}  // namespace
