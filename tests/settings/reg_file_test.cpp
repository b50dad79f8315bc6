// Registry files: what the reader accepts and refuses, and what the writer writes.
#include "settings/reg_file.h"

#include <QStringEncoder>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// One line per change: +[key], -[key], key|name=type:hex, key|name=-
QStringList describe(const std::vector<RegChange>& changes)
{
    QStringList out;
    for (const RegChange& c : changes) {
        switch (c.kind) {
        case RegChange::Kind::CreateKey:
            out << QStringLiteral("+[%1]").arg(c.keyPath);
            break;
        case RegChange::Kind::DeleteTree:
            out << QStringLiteral("-[%1]").arg(c.keyPath);
            break;
        case RegChange::Kind::SetValue:
            // The type is printed as a decimal number and the data as lowercase hex, so a
            // REG_DWORD of 42 reads "4:2a000000", little-endian.
            out << QStringLiteral("%1|%2=%3:%4")
                       .arg(c.keyPath, c.value.name)
                       .arg(c.value.type)
                       .arg(QString::fromLatin1(c.value.data.toHex()));
            break;
        case RegChange::Kind::DeleteValue:
            out << QStringLiteral("%1|%2=-").arg(c.keyPath, c.value.name);
            break;
        }
    }
    return out;
}

// Builds UTF-16 bytes with a BOM in the chosen order, one QChar unit at a time. Lone surrogates
// therefore pass through as given, which the refusal tests rely on.
QByteArray utf16(const QString& text, bool littleEndian)
{
    // The explicit length of 2 keeps exactly the two BOM bytes.
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : text) {
        char unit[2];
        if (littleEndian)
            qToLittleEndian<char16_t>(c.unicode(), unit);
        else
            qToBigEndian<char16_t>(c.unicode(), unit);
        out.append(unit, 2);
    }
    return out;
}

const char* const kHeader = "Windows Registry Editor Version 5.00\n\n";

// ---- reading ---------------------------------------------------------------------------------

struct ParseCase
{
    // Becomes the suffix of the test name through the lambda at the end of the suite, so it must
    // be a valid gtest name: letters, digits and underscores only.
    const char* name;
    const char* text;    // UTF-8
    QStringList changes; // when the file is sound
    int errorLine = 0;   // when it is not
};

class ParseRegFile : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseRegFile, GivesTheChangesOrTheLineOfTheError)
{
    const ParseCase& c = GetParam();
    const RegFileParse parsed = parseRegFile(QByteArray(c.text));
    // The error line is checked first, so a mismatch prints the parser's own message.
    EXPECT_EQ(parsed.errorLine, c.errorLine) << parsed.error.toStdString();
    if (c.errorLine == 0) {
        EXPECT_EQ(describe(parsed.changes), c.changes);
    } else {
        // A refused file yields no changes at all, not even those from the lines before the bad
        // one.
        EXPECT_TRUE(parsed.changes.empty());
        EXPECT_TRUE(parsed.error.startsWith(QStringLiteral("line %1: ").arg(c.errorLine)))
            << parsed.error.toStdString();
    }
}

// Converts UTF-8 literals so that expectations such as "Grüße" compare as text.
QStringList L(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    RegFile, ParseRegFile,
    ::testing::ValuesIn(std::vector<ParseCase>{
        {"EveryKindOfValue",
         "Windows Registry Editor Version "
         "5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"s\"=\"text\"\n@=\"def\"\n"
         "\"d\"=dword:0000002a\n\"b\"=hex:01,ff\n\"e\"=hex:\n",
         L({"+[Software\\A]", "Software\\A|s=1:74657874", "Software\\A|=1:646566", "Software\\A|d=4:2a000000",
            "Software\\A|b=3:01ff", "Software\\A|e=3:"})},
        {"ShortRootAnyCaseTrailingBackslash", "REGEDIT4\n[hkcu\\software\\a\\]\n", L({"+[software\\a]"})},
        {"TheRootItself", "REGEDIT4\n[HKEY_CURRENT_USER]\n\"v\"=\"1\"\n", L({"+[]", "|v=1:31"})},
        {"Deletions", "REGEDIT4\n[-HKCU\\Software\\Old]\n[HKCU\\S]\n\"x\"=-\n@=-\n",
         L({"-[Software\\Old]", "+[S]", "S|x=-", "S|=-"})},
        {"Escapes", "REGEDIT4\n[HKCU\\S]\n\"a\\\"b\\\\c\"=\"q\\\"\\\\\"\n\"p\"=\"C:\\\\\"\n",
         L({"+[S]",
            "S|a\"b\\c=1:7122"
            "5c",
            "S|p=1:433a5c"})},
        {"CommentsBlankLinesAndIndents",
         "REGEDIT4\n; a comment\n\n  [HKCU\\S]  \n  ; another\n   \"a\" = \"b\"  \n\n",
         L({"+[S]", "S|a=1:62"})},
        {"HexOverSeveralLines", "REGEDIT4\n[HKCU\\S]\n\"b\"=hex:01,02,\\\n  03,\\\n  04\n\"c\"=dword:1\n",
         L({"+[S]", "S|b=3:01020304", "S|c=4:01000000"})},
        {"OtherTypesKeepTheirBytes",
         "Windows Registry Editor Version "
         "5.00\n[HKCU\\S]\n\"x\"=hex(2):41,00,00,00\n\"q\"=HEX(B):1,0,0,0,0,0,0,0\n"
         "\"n\"=hex(0):\n\"d\"=DWORD:FFFFFFFF\n",
         L({"+[S]", "S|x=2:41000000", "S|q=11:0100000000000000", "S|n=0:", "S|d=4:ffffffff"})},
        {"Hex1IsText",
         "Windows Registry Editor Version 5.00\n[HKCU\\S]\n\"t\"=hex(1):61,00,0a,00,e9,00,00,00\n"
         "\"u\"=hex(1):62,00\n",
         L({"+[S]", "S|t=1:610ac3a9", "S|u=1:62"})},
        {"Hex1InRegedit4IsLocalText", "REGEDIT4\n[HKCU\\S]\n\"t\"=hex(1):c3,a9,62,00\n",
         L({"+[S]", "S|t=1:c3a962"})},
        {"NonAsciiNamesAndTexts", "REGEDIT4\n[HKCU\\Grüße]\n\"中\"=\"ü☺\"\n",
         L({"+[Grüße]", "Grüße|中=1:c3bce298ba"})},
        {"BracketInKeyName", "REGEDIT4\n[HKCU\\a]b]\n", L({"+[a]b]"})},

        {"NoHeader", "[HKCU\\a]\n", {}, 1},
        {"WrongVersion", "Windows Registry Editor Version 4.00\n[HKCU\\a]\n", {}, 1},
        {"EmptyFile", "", {}, 1},
        {"ValueBeforeAnyKey", "REGEDIT4\n\n\"a\"=\"b\"\n", {}, 3},
        {"OtherRoot", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software]\n", {}, 3},
        {"UnknownRoot", "REGEDIT4\n[HKEY_FOO\\x]\n", {}, 2},
        {"EmptyKeyLevel", "REGEDIT4\n[HKCU\\a\\\\b]\n", {}, 2},
        {"DeletingTheRoot", "REGEDIT4\n[-HKCU]\n", {}, 2},
        {"KeyWithoutClosingBracket", "REGEDIT4\n[HKCU\\a\n", {}, 2},
        {"UnclosedQuote", "REGEDIT4\n[HKCU\\a]\n\"x\"=\"1\"\n\"a\"=\"b\n", {}, 4},
        {"UnknownEscape", "REGEDIT4\n[HKCU\\a]\n\"a\"=\"b\\n\"\n", {}, 3},
        {"TextAfterQuotedValue", "REGEDIT4\n[HKCU\\a]\n\"a\"=\"b\" c\n", {}, 3},
        {"NoEquals", "REGEDIT4\n[HKCU\\a]\n\"a\" \"b\"\n", {}, 3},
        {"UnknownData", "REGEDIT4\n[HKCU\\a]\n\"a\"=foo\n", {}, 3},
        {"DwordTooLong", "REGEDIT4\n[HKCU\\a]\n\"a\"=dword:123456789\n", {}, 3},
        {"DwordEmpty", "REGEDIT4\n[HKCU\\a]\n\"a\"=dword:\n", {}, 3},
        {"DwordNotHex", "REGEDIT4\n[HKCU\\a]\n\"a\"=dword:12g\n", {}, 3},
        {"HexBadByte", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex:01,2g\n", {}, 3},
        {"HexThreeDigits", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex:001\n", {}, 3},
        {"HexTrailingComma", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex:01,\n", {}, 3},
        {"HexBadType", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex(x):01\n", {}, 3},
        {"HexTypeTooLong", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex(123456789):01\n", {}, 3},
        {"HexGoesPastTheEnd", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex:01,\\\n  02,\\\n", {}, 3},
        {"Hex1HalfACharacter", "Windows Registry Editor Version 5.00\n[HKCU\\a]\n\"a\"=hex(1):61\n", {}, 3},
        // Text that is not whole characters would reach the store with U+FFFD in place of its bytes.
        {"Hex1LoneHighSurrogate",
         "Windows Registry Editor Version 5.00\n[HKCU\\a]\n\"a\"=hex(1):00,d8,61,00\n",
         {},
         3},
        {"Hex1LoneLowSurrogate",
         "Windows Registry Editor Version 5.00\n[HKCU\\a]\n\"a\"=hex(1):61,00,00,dc\n",
         {},
         3},
        {"Hex1HighSurrogateAtTheEnd",
         "Windows Registry Editor Version 5.00\n[HKCU\\a]\n\"a\"=hex(1):3d,d8\n",
         {},
         3},
        {"Hex1SurrogatePair",
         "Windows Registry Editor Version 5.00\n[HKCU\\a]\n\"a\"=hex(1):3d,d8,00,de,00,00\n",
         L({"+[a]", "a|a=1:f09f9880"})},
        {"Hex1NotUtf8InRegedit4", "REGEDIT4\n[HKCU\\a]\n\"a\"=hex(1):61,ff,00\n", {}, 3},
        {"ValueUnderADeletedKey", "REGEDIT4\n[-HKCU\\a]\n\"x\"=\"y\"\n", {}, 3},
        {"StrayText", "REGEDIT4\n[HKCU\\a]\nhello\n", {}, 3},
        {"LineCountedAfterContinuations",
         "REGEDIT4\n[HKCU\\a]\n\"b\"=hex:01,\\\n  02\n\"c\"=dword:x\n",
         {},
         5},
    }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The same content in five encodings and line ends must give the same changes as the CRLF UTF-8
// parse. The emoji outside the BMP becomes a surrogate pair in the UTF-16 forms.
TEST(RegFile, ReadsEveryEncodingAndLineEnd)
{
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Grüße]\r\n\"名\"=\"ü ☺ 😀\"\r\n"
        "\"b\"=hex:01,\\\r\n  02\r\n");
    const QStringList expected = describe(parseRegFile(text.toUtf8()).changes);
    // Three changes: the key, the named text value and the hex value joined across its
    // continuation.
    ASSERT_EQ(expected.size(), 3);

    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString cr = lf;
    // Built from the LF form, so CRLF does not become two CRs.
    cr.replace(u'\n', u'\r');
    const std::vector<std::pair<const char*, QByteArray>> forms = {
        {"UTF-16LE", utf16(text, true)},
        {"UTF-16BE", utf16(text, false)},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8()},
        {"LF", lf.toUtf8()},
        {"CR", cr.toUtf8()},
    };
    for (const auto& [name, bytes] : forms) {
        const RegFileParse parsed = parseRegFile(bytes);
        EXPECT_TRUE(parsed.ok()) << name << ": " << parsed.error.toStdString();
        EXPECT_EQ(describe(parsed.changes), expected) << name;
    }
}

TEST(RegFile, RefusesTextThatIsNotUnicode)
{
    // Bytes ff,fe are not UTF-8, and the error falls on the third line, where they stand.
    const RegFileParse badUtf8 = parseRegFile("REGEDIT4\n[HKCU\\a]\n\"a\"=\"\xff\xfe\"\n");
    EXPECT_EQ(badUtf8.errorLine, 3);
    // One byte after whole UTF-16 units leaves half a unit. It is reported on the third line, the
    // one that follows the last CRLF.
    const RegFileParse oddUtf16 =
        parseRegFile(utf16(QStringLiteral("REGEDIT4\r\n[HKCU\\a]\r\n"), true) + "x");
    EXPECT_EQ(oddUtf16.errorLine, 3);
    // Half of a UTF-16 pair in a key name, a value name or a quoted text.
    const QChar high(char16_t(0xD83D));
    // Each text ends in CRLF with the lone high surrogate on its last line. So the line with the
    // error is numbered by the count of CRLFs: 2, 3 and 3.
    for (const QString& text : {QStringLiteral("REGEDIT4\r\n[HKCU\\a%1]\r\n").arg(high),
                                QStringLiteral("REGEDIT4\r\n[HKCU\\a]\r\n\"%1\"=\"x\"\r\n").arg(high),
                                QStringLiteral("REGEDIT4\r\n[HKCU\\a]\r\n\"x\"=\"%1y\"\r\n").arg(high)}) {
        const RegFileParse parsed = parseRegFile(utf16(text, true));
        EXPECT_EQ(parsed.errorLine, text.count(QStringLiteral("\r\n"))) << parsed.error.toStdString();
        EXPECT_TRUE(parsed.changes.empty());
    }
}

// ---- writing -------------------------------------------------------------------------------

QString writtenText(const std::vector<RegFileKey>& keys)
{
    QByteArray bytes;
    // The writer always emits UTF-16LE. The text is decoded by skipping the two BOM bytes and
    // taking each following pair of bytes as one unit.
    EXPECT_TRUE(writeRegFile(keys, bytes));
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
        text.append(QChar(qFromLittleEndian<char16_t>(bytes.constData() + i)));
    return text;
}

QByteArray le32(quint32 n)
{
    // For example, 42 becomes 2a,00,00,00, the registry's layout for a DWORD.
    QByteArray out(4, '\0');
    qToLittleEndian(n, out.data());
    return out;
}

TEST(RegFile, WritesWhatTheRegistryEditorWrites)
{
    const std::vector<RegFileKey> keys = {
        {QStringLiteral("Software\\A"),
         {{QStringLiteral("s"), regtype::Sz, "x\"y\\"},
          {QString(), regtype::Sz, "d"},
          {QStringLiteral("n"), regtype::Dword, le32(42)},
          {QStringLiteral("b"), regtype::Binary, "\x01\x02"},
          {QStringLiteral("e"), regtype::ExpandSz, QByteArray("A\0\0\0", 4)},
          {QStringLiteral("q"), regtype::Qword, QByteArray("\1\0\0\0\0\0\0\0", 8)},
          {QStringLiteral("t"), regtype::Sz, "a\nb"},
          {QStringLiteral("z"), regtype::Sz, QByteArray("a\0", 2)},
          {QStringLiteral("@"), regtype::Sz, "ü"}}},
        {QStringLiteral("Software\\A\\Sub"), {}},
        {QString(), {}},
    };
    EXPECT_EQ(writtenText(keys).toStdString(), QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                                                              "\r\n"
                                                              "[HKEY_CURRENT_USER\\Software\\A]\r\n"
                                                              "\"s\"=\"x\\\"y\\\\\"\r\n"
                                                              "@=\"d\"\r\n"
                                                              "\"n\"=dword:0000002a\r\n"
                                                              "\"b\"=hex:01,02\r\n"
                                                              "\"e\"=hex(2):41,00,00,00\r\n"
                                                              "\"q\"=hex(b):01,00,00,00,00,00,00,00\r\n"
                                                              "\"t\"=hex(1):61,00,0a,00,62,00,00,00\r\n"
                                                              "\"z\"=hex(1):61,00,00,00,00,00\r\n"
                                                              "\"@\"=\"ü\"\r\n"
                                                              "\r\n"
                                                              "[HKEY_CURRENT_USER\\Software\\A\\Sub]\r\n"
                                                              "\r\n"
                                                              "[HKEY_CURRENT_USER]\r\n"
                                                              "\r\n")
                                                   .toStdString());
}

TEST(RegFile, WrapsLongHexLinesAtEightyColumns)
{
    // 50 bytes, so the hex value needs three lines.
    QByteArray data;
    for (int i = 0; i < 50; ++i)
        data.append(static_cast<char>(i));
    const QString text =
        writtenText({{QStringLiteral("S"), {{QStringLiteral("Bin"), regtype::Binary, data}}}});
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6);
    // The fourth line follows the header, the blank line and the key. 10 characters of name plus
    // 23 bytes of three characters each plus the backslash make exactly 80; a 24th byte would make
    // 83.
    EXPECT_EQ(lines.at(3),
              QStringLiteral(
                  "\"Bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\"));
    // Continuation lines hold 25 bytes: 2 indent characters plus 75 plus the backslash make 78,
    // and a 26th byte would pass 80.
    EXPECT_EQ(
        lines.at(4),
        QStringLiteral("  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f,\\"));
    // 50 - 23 - 25 leaves two bytes, with no trailing backslash.
    EXPECT_EQ(lines.at(5), QStringLiteral("  30,31"));
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(RegFile, WhatIsWrittenReadsBackUnchanged)
{
    QByteArray longBinary;
    // i * 7 cut to a char gives varied bytes over many wrapped lines.
    for (int i = 0; i < 1000; ++i)
        longBinary.append(static_cast<char>(i * 7));
    // Each value tests a hard case for the round trip: line breaks of each kind, embedded NULs,
    // BOM characters in a name and in text, quote and backslash in a name, the default value
    // beside one named "@", a two-byte DWORD, empty binary, an unknown type number and a key name
    // containing ].
    const std::vector<RegFileKey> keys = {
        {QStringLiteral("Software\\Morvane\\HaltBox"),
         {{QStringLiteral("plain"), regtype::Sz, "12"},
          {QStringLiteral("empty"), regtype::Sz, ""},
          {QStringLiteral("lines"), regtype::Sz, "one\r\ntwo\rthree\n"},
          {QStringLiteral("zeros"), regtype::Sz, QByteArray("\0a\0b\0", 5)},
          {QStringLiteral("unicode"), regtype::Sz, QStringLiteral("Grüße 中文 😀").toUtf8()},
          {QStringLiteral("\uFEFFmark"), regtype::Sz, QStringLiteral("\uFEFFtext").toUtf8()},
          {QStringLiteral("quote\"and\\slash"), regtype::Sz, "\"\\"},
          {QString(), regtype::Sz, "default"},
          {QStringLiteral("@"), regtype::Sz, "at"},
          {QStringLiteral("n"), regtype::Dword, le32(0xdeadbeef)},
          {QStringLiteral("short"), regtype::Dword, "\x01\x02"},
          {QStringLiteral("bin"), regtype::Binary, longBinary},
          {QStringLiteral("nothing"), regtype::Binary, ""},
          {QStringLiteral("odd type"), 0x12345678u, "\xab"}}},
        {QStringLiteral("Software\\Morvane\\HaltBox\\Sub key ]x"), {{QStringLiteral("v"), regtype::Sz, "1"}}},
    };
    QByteArray bytes;
    ASSERT_TRUE(writeRegFile(keys, bytes));
    const RegFileParse parsed = parseRegFile(bytes);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();

    // What the parse must give: each key as CreateKey, then one SetValue per value, in the order
    // written.
    std::vector<RegChange> expected;
    for (const RegFileKey& key : keys) {
        expected.push_back({RegChange::Kind::CreateKey, key.path, {}});
        for (const RegValue& value : key.values)
            expected.push_back({RegChange::Kind::SetValue, key.path, value});
    }
    EXPECT_EQ(describe(parsed.changes), describe(expected));
}

TEST(RegFile, RefusesTextThatIsNotUtf8)
{
    // Such bytes have no text that a registry file could carry back unchanged.
    QByteArray bytes;
    QString error;
    // "a\xff" is not UTF-8. The error names the value, then its key, as "x of a".
    EXPECT_FALSE(
        writeRegFile({{QStringLiteral("a"), {{QStringLiteral("x"), regtype::Sz, "a\xff"}}}}, bytes, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("x of a"))) << error.toStdString();
}

TEST(RegFile, RefusesNamesWithLineBreaks)
{
    QByteArray bytes;
    QString error;
    // A line break in a key name could not stay on one line of the file, so the write is refused.
    EXPECT_FALSE(writeRegFile({{QStringLiteral("a\nb"), {}}}, bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    // The second call reuses the buffers of the first, and only its result is checked.
    EXPECT_FALSE(
        writeRegFile({{QStringLiteral("a"), {{QStringLiteral("x\ry"), regtype::Sz, "1"}}}}, bytes, &error));
}

} // namespace
