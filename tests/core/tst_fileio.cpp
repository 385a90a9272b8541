// The file layer: CP932 conversion, line splitting, atomic writes and path helpers.
#include "io/atomicfile.h"
#include "io/encoding.h"
#include "io/paths.h"
#include "io/textfile.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iconv.h>
#include <sys/stat.h>

using namespace vz;

// The text mixes characters that plain Shift_JIS maps differently, half-width katakana and rare
// kanji, and all of them must round-trip.
TEST(Encoding, RoundTripsJapaneseAndMarks)
{
    // Characters that differ between CP932 and plain Shift_JIS mappings.
    const std::string text = "現金出納帳 ～－①㈱ｱｲｳ髙﨑";
    Conversion bytes = encodeCp932(text);
    ASSERT_TRUE(bytes.ok);
    // The tilde sits at byte 11, after five two-byte kanji and one space.
    EXPECT_EQ(bytes.text.substr(11, 2), "\x81\x60"); // ～ is FULLWIDTH TILDE in CP932
    Conversion back = decodeCp932(bytes.text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.text, text);
    // MINUS SIGN has the same CP932 byte pair as FULLWIDTH HYPHEN-MINUS and reads back as it.
    EXPECT_EQ(decodeCp932(encodeCp932("−").text).text, "－");
}

// failAt is a byte offset when decoding and a character index when encoding. For example, the
// emoji in "あい😀う" is character 2, and "\xFC\xFC" starts at byte 2.
TEST(Encoding, ReportsPositionOfFailures)
{
    struct Case {
        const char *name;
        std::string input;
        bool decode;
        std::size_t failAt;
    } cases[] = {
        {"invalid lead byte FC FC", std::string("ab\xFC\xFC"), true, 2},
        {"truncated two-byte character", std::string("abc\x82"), true, 3},
        {"emoji has no CP932 form", "あい😀う", false, 2},
        {"hangul has no CP932 form", "x한", false, 1},
    };
    for (const Case &c : cases) {
        Conversion r = c.decode ? decodeCp932(c.input) : encodeCp932(c.input);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.failAt, c.failAt) << c.name;
    }
}

namespace {

// What iconv itself makes of a whole text: the converted text, or where it fails.
struct IconvResult {
    bool ok;
    std::string text;
    std::size_t failByte;
};

// iconv is given the whole text in one call and reports how far it got.
IconvResult iconvWhole(iconv_t cd, const std::string &in)
{
    // Resets the descriptor's shift state, so a failure left over from an earlier call cannot
    // affect this text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Four output bytes per input byte plus sixteen leaves room for any expansion, so a stop can
    // only come from bad input.
    std::string out(in.size() * 4 + 16, '\0');
    char *inPtr = const_cast<char *>(in.data());
    std::size_t inLeft = in.size();
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    // failByte is the offset of the first byte iconv did not consume; when ok is true it equals
    // the input size.
    return {ok, out, static_cast<std::size_t>(inPtr - in.data())};
}

} // namespace

// The conversions go by tables learnt from iconv; every byte pair and every character of
// the basic plane, between other characters, must come out as iconv makes it.
TEST(Encoding, AgreesWithIconvOnEveryCharacter)
{
    iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    iconv_t toCp932 = iconv_open("CP932", "UTF-8");
    int decodeDiffers = 0, encodeDiffers = 0;
    // Covers every one-byte value from 0x80 and every two-byte pair up to 0xFFFF. Each is placed
    // between "a", "あ" and "漢", so a wrong byte count or lost resync would also show in the
    // neighbours. For example, 0x82A0 gives the bytes "a", "あ", "あ", "漢".
    for (unsigned code = 0x80; code < 0x10000; ++code) {
        std::string bytes = "a\x82\xa0"; // "a", "あ"
        if (code >= 0x100)
            bytes += static_cast<char>(code >> 8);
        bytes += static_cast<char>(code & 0xFF);
        bytes += "\x8a\xbf"; // "漢"
        const IconvResult expected = iconvWhole(toUtf8, bytes);
        const Conversion got = decodeCp932(bytes);
        if (got.ok != expected.ok || got.text != expected.text ||
            (!got.ok && got.failAt != expected.failByte))
            ++decodeDiffers;
    }
    // Every basic-plane code point except the surrogate range 0xD800–0xDFFF, which has no UTF-8
    // form.
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::string text = "x\xe3\x81\x82"; // "x", "あ"
        appendUtf8(text, cp);
        text += "\xe6\xbc\xa2"; // "漢"
        const IconvResult expected = iconvWhole(toCp932, text);
        const Conversion got = encodeCp932(text);
        // iconv reports a byte offset into the UTF-8 text, while failAt counts characters, so the
        // prefix before the failure is converted with codePointCount.
        if (got.ok != expected.ok || got.text != expected.text ||
            (!got.ok && got.failAt != codePointCount(text.substr(0, expected.failByte))))
            ++encodeDiffers;
    }
    iconv_close(toUtf8);
    iconv_close(toCp932);
    EXPECT_EQ(decodeDiffers, 0);
    EXPECT_EQ(encodeDiffers, 0);
    // Malformed UTF-8 fails where iconv fails.
    for (const std::string bad :
         {"ab\xc0\x80", "ab\xe0\x81\x81", "ab\xed\xa0\x80", "ab\xe3\x81", "ab\x81x", "ab\xf0\x9f\x98\x80"}) {
        const Conversion got = encodeCp932(bad);
        EXPECT_FALSE(got.ok) << bad;
        EXPECT_EQ(got.failAt, 2u) << bad;
    }
}

// The width is in CP932 bytes: kanji and the ideographic space count 2, while ASCII and half-width
// katakana count 1. For example, "摘  要" is 4 characters and 6 bytes wide.
TEST(Encoding, CountsCharactersAndWidths)
{
    struct Case {
        std::string text;
        std::size_t chars, width;
    } cases[] = {
        {"", 0, 0}, {"abc", 3, 3}, {"科目", 2, 4}, {"ｶﾓｸ", 3, 3}, {"摘  要", 4, 6}, {"　", 1, 2},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(codePointCount(c.text), c.chars) << c.text;
        EXPECT_EQ(cp932Width(c.text), c.width) << c.text;
    }
    // leftChars counts characters, not bytes.
    EXPECT_EQ(leftChars("令和１年", 3), "令和１");
    // ASCII becomes its full-width form, and a space becomes the ideographic space.
    EXPECT_EQ(toFullWidth("A1 -"), "Ａ１　－");
}

TEST(TextFile, SplitsCrLfAndLfLines)
{
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf only", "a\nb\n", {"a", "b"}},
        {"no final end", "a\r\nb", {"a", "b"}},
        {"empty lines kept", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
        {"empty", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
    // Every line gets CR LF, including the last one and any empty line.
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextFile, ReadsCp932LinesAndStopsAtABadLine)
{
    test::TempDir dir;
    test::writeBytes(dir.file("ok.txt"), test::cp932("一\r\n二\n三"));
    TextFileRead ok = readCp932Lines(dir.file("ok.txt"));
    EXPECT_EQ(ok.status, ReadStatus::Ok);
    EXPECT_EQ(ok.lines, (std::vector<std::string>{"一", "二", "三"}));

    // The undecodable line is index 1. Reading stops there and keeps only the lines before it, so
    // the third line is never read.
    test::writeBytes(dir.file("bad.txt"), test::cp932("一\r\n") + "\xFC\xFC\r\n" + test::cp932("三\r\n"));
    TextFileRead bad = readCp932Lines(dir.file("bad.txt"));
    EXPECT_EQ(bad.status, ReadStatus::BadEncoding);
    EXPECT_EQ(bad.badLine, 1u);
    EXPECT_EQ(bad.lines, std::vector<std::string>{"一"});

    EXPECT_EQ(readCp932Lines(dir.file("none.txt")).status, ReadStatus::Missing);
}

// On failure the output string is left as it was, and the failure gives a zero-based line and a
// character column; here the emoji follows "ab".
TEST(TextFile, EncodingRefusesUnencodableLinesWithoutOutput)
{
    std::string bytes = "untouched";
    EncodeFailure where;
    EXPECT_FALSE(encodeCp932Lines({"ok", "ab😀"}, bytes, &where));
    EXPECT_EQ(bytes, "untouched");
    EXPECT_EQ(where.line, 1u);
    EXPECT_EQ(where.column, 2u);
    ASSERT_TRUE(encodeCp932Lines({"科目", ""}, bytes));
    // The bytes are "科目" followed by CR LF, and the empty line still gets its own CR LF.
    EXPECT_EQ(bytes, "\x89\xC8\x96\xDA\r\n\r\n");
}

// The file is replaced whole, keeps its 0640 mode, and is the only entry left in the folder.
TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaries)
{
    test::TempDir dir;
    const std::string target = dir.file("book.csv");
    test::writeBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomic(target, "new contents").ok);
    EXPECT_EQ(test::readBytes(target), "new contents");
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int files = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(AtomicFile, AbandonedRotationKeepsTheTarget)
{
    test::TempDir dir;
    const std::string target = dir.file("book.csv");
    test::writeBytes(target, "old");
    // A callback that returns false makes the write fail, and the old contents stay.
    EXPECT_FALSE(writeFileAtomic(target, "new", [] { return false; }).ok);
    EXPECT_EQ(test::readBytes(target), "old");
}

TEST(AtomicFile, FailsCleanlyInAMissingOrReadOnlyFolder)
{
    EXPECT_FALSE(writeFileAtomic("/nonexistent-folder-vz/x.txt", "x").ok);
    // The permission half is skipped under root, where a 0500 folder would still be writable.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0500);
    EXPECT_FALSE(writeFileAtomic(dir.file("x.txt"), "x").ok);
}

// A target the user may not write is refused before anything is written, with a failure
// of its own; the file and folder stay exactly as they were.
TEST(AtomicFile, RefusesTargetsTheUserMayNotWrite)
{
    // The folder is opened to everyone, so the process running without privileges can make the
    // subfolders.
    test::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    const bool passed = test::runWithoutPrivileges([&] {
        struct Case {
            const char *name;
            // The folder mode is set only after the file is written, so a read-only folder can
            // still hold a file.
            mode_t fileMode; // 0: no file yet
            mode_t folderMode;
            bool refused;
        } cases[] = {
            {"read-only file", 0444, 0755, true},
            {"writable file in a read-only folder", 0644, 0555, true},
            {"new file in a read-only folder", 0, 0555, true},
            {"writable file", 0644, 0755, false},
            {"new file", 0, 0755, false},
        };
        int n = 0;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const std::string folder = dir.file("f" + std::to_string(n++));
            std::filesystem::create_directory(folder);
            const std::string target = folder + "/book.csv";
            if (c.fileMode) {
                test::writeBytes(target, "old");
                ::chmod(target.c_str(), c.fileMode);
            }
            ::chmod(folder.c_str(), c.folderMode);
            EXPECT_EQ(mayWriteFile(target), !c.refused);
            const WriteResult r = writeFileAtomic(target, "new", [] { return true; });
            EXPECT_EQ(r.ok, !c.refused);
            EXPECT_EQ(r.notWritable, c.refused);
            if (c.refused) {
                EXPECT_EQ(test::readBytes(target), c.fileMode ? "old" : "");
            }
            // The folder holds one entry when a file existed or the write went through, and none
            // otherwise, so a refused write leaves no temporary behind.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}),
                      c.fileMode || !c.refused ? 1 : 0);
            ::chmod(folder.c_str(), 0755);
        }
    });
    EXPECT_TRUE(passed);
}

// The link stays a link, and the file it points to gets the new contents with no temporary left
// beside it.
TEST(AtomicFile, WritesThroughASymbolicLinkAndKeepsIt)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    const std::string real = dir.file("real/book.csv");
    test::writeBytes(real, "old");
    const std::string link = dir.file("book.csv");
    std::filesystem::create_symlink("real/book.csv", link);
    ASSERT_TRUE(writeFileAtomic(link, "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readBytes(real), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("real")), {}), 1);
}

// A second create on a taken name fails and reports exists; the first contents stay and no
// temporary remains.
TEST(AtomicFile, CreateOnlyTakesAFreeName)
{
    test::TempDir dir;
    const std::string target = dir.file("lock");
    ASSERT_TRUE(createFileAtomic(target, "first").ok);
    const WriteResult again = createFileAtomic(target, "second");
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.exists);
    EXPECT_EQ(test::readBytes(target), "first");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

// Both separators split a path, joinPath keeps a single slash between its parts, and extensionOf
// keeps the case and looks only at the last component.
TEST(Paths, JoinSplitAndNames)
{
    EXPECT_EQ(joinPath("/data", "CashBox"), "/data/CashBox");
    EXPECT_EQ(joinPath("/data/", "/CashBox"), "/data/CashBox");
    EXPECT_EQ(splitPath("C:\\Users\\x/rureVA\\a.csv"),
              (std::vector<std::string>{"C:", "Users", "x", "rureVA", "a.csv"}));
    EXPECT_EQ(fileNameOf("C:\\data\\令和１.csv"), "令和１.csv");
    EXPECT_EQ(folderOf("/a/b/c.csv"), "/a/b");
    EXPECT_EQ(extensionOf("/a.b/c.CSV"), ".CSV");
    EXPECT_EQ(baseNameOf("/a/c.cs~"), "c");
}

// When the exact name is missing, a file whose last component differs only in case is returned. A
// name with no match at all comes back unchanged.
TEST(Paths, CaseInsensitiveFallbackForTheLastComponent)
{
    test::TempDir dir;
    test::writeBytes(dir.file("kamoku3.kmd"), "x");
    EXPECT_EQ(resolvePath(dir.file("Kamoku3.kmd")), dir.file("kamoku3.kmd"));
    EXPECT_EQ(resolvePath(dir.file("kamoku3.kmd")), dir.file("kamoku3.kmd"));
    EXPECT_EQ(resolvePath(dir.file("other.kmd")), dir.file("other.kmd"));
}
