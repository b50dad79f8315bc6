/*
 * Reads and writes the registry editor's text format, turning file bytes into a list of RegChange
 * values and key trees back into UTF-16LE file bytes. Parser first decodes the bytes into lines
 * (UTF-16 with a byte order mark, or UTF-8 line by line) and checks the version line. It then
 * walks the lines in order: a [key] line sets the current key in m_key and m_deleting, and each
 * later value line becomes a change under that key. On the first failure it records the line and
 * message and drops every change gathered so far. writeRegFile builds the whole text with CRLF
 * ends before encoding it, so a failure leaves the output untouched.
 */
#include "settings/reg_file.h"

#include "platform/registry_path.h"
#include "platform/utf8_text.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QtEndian>

#include <optional>
#include <utility>

namespace haltbox {

namespace {

// Compared with the trimmed first line, case-sensitively; either one is accepted, and which one
// decides how hex(1) data is decoded.
const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kVersion4 = QStringLiteral("REGEDIT4");
// Any root other than LocalMachine gives the current user's name; the long name is also used in
// error messages and in written key lines.
QString rootName(RegFileRoot root)
{
    return root == RegFileRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                             : QStringLiteral("HKEY_CURRENT_USER");
}

// The short spelling that section() accepts besides the long name, compared case-insensitively.
QLatin1StringView rootShortName(RegFileRoot root)
{
    return root == RegFileRoot::LocalMachine ? QLatin1StringView("HKLM") : QLatin1StringView("HKCU");
}

// The registry editor breaks a hex line once it reaches this column.
constexpr qsizetype kHexBreakColumn = 77;

// Splits at CR LF, LF or CR.
template <typename Text> QList<Text> splitLines(const Text& text)
{
    // Serves both QString and QByteArray, since both compare their characters with u'\r' and
    // u'\n'; for example "a\r\nb\rc\n" gives "a", "b", "c", while "a\n\nb" keeps the empty middle
    // line.
    QList<Text> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF ends one line, not two, so line numbers match what an
        // editor shows.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break is a final line; a trailing break adds no empty line.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// 1 to maxDigits hex digits and nothing else.
std::optional<quint32> hexNumber(QStringView text, qsizetype maxDigits)
{
    // maxDigits keeps the value in range: 8 digits always fit in quint32, 2 digits fit a byte, so
    // "ff" with 2 gives 255 and "100" with 2 gives nothing.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    for (const QChar c : text) {
        if (!isHexDigit(c))
            return std::nullopt;
    }
    // Every character was checked as a hex digit, so no sign, space or "0x" reaches the
    // conversion.
    return static_cast<quint32>(text.toULong(nullptr, 16));
}

// Whether UTF-16 text is whole characters: every high surrogate followed by a low one, and no low
// surrogate alone. Anything else cannot become UTF-8 without losing what it holds.
bool isWholeUtf16(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is consumed in one step; a high surrogate at the end of the text, or one
        // followed by anything but a low surrogate, falls to the next test and fails.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

bool isUtf8(QByteArrayView bytes)
{
    // Stateless, so the verdict depends on these bytes alone; the decoded text is thrown away and
    // only hasError matters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}

// run moves m_result out, so each Parser serves a single call, as parseRegFile uses it.
class Parser
{
public:
    explicit Parser(RegFileRoot root) : m_root(root), m_rootName(rootName(root)) {}

    RegFileParse run(const QByteArray& bytes)
    {
        // decode has already set the error and line when it fails.
        if (!decode(bytes))
            return std::move(m_result);
        if (m_lines.isEmpty() ||
            (m_lines.first().trimmed() != kVersion5 && m_lines.first().trimmed() != kVersion4)) {
            fail(1, QCoreApplication::translate("haltbox::RegFile",
                                                "not a registry file: the first line must be \"%1\"")
                        .arg(kVersion5));
            return std::move(m_result);
        }
        m_version5 = m_lines.first().trimmed() == kVersion5;
        for (qsizetype i = 1; i < m_lines.size(); ++i) {
            const QString line = m_lines.at(i).trimmed();
            // i is the 0-based index into m_lines, number the 1-based line number used in messages
            // and in result.lines.
            const int number = static_cast<int>(i + 1);
            bool ok = true;
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            // value takes i by reference: a hex value spread over continuation lines advances i,
            // so the loop resumes after its last line.
            if (line.startsWith(u'['))
                ok = section(number, line);
            else if (line.startsWith(u'"') || line.startsWith(u'@'))
                ok = value(i, line);
            else
                ok = fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                              "expected a [key] or a \"name\"=value line"));
            // A failed file yields no partial changes; errorLine, error and otherRoot stay set for
            // the caller.
            if (!ok) {
                m_result.changes.clear();
                m_result.lines.clear();
                return std::move(m_result);
            }
        }
        return std::move(m_result);
    }

private:
    // Always returns false, so callers can write return fail(...); later calls would overwrite,
    // but parsing stops at the first one.
    bool fail(int line, const QString& message)
    {
        m_result.errorLine = line;
        m_result.error =
            QCoreApplication::translate("haltbox::RegFile", "line %1: %2").arg(line).arg(message);
        return false;
    }

    bool decode(const QByteArray& bytes)
    {
        // FF FE marks UTF-16LE and FE FF UTF-16BE; without either the bytes are taken as UTF-8.
        const bool littleEndian = bytes.startsWith("\xFF\xFE");
        if (littleEndian || bytes.startsWith("\xFE\xFF")) {
            // Code units after the two-byte mark; an odd last byte is left out here and reported
            // below, so 7 bytes give 2 units and one stray byte.
            const qsizetype units = (bytes.size() - 2) / 2;
            QString text(units, Qt::Uninitialized);
            const auto* data = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
            for (qsizetype i = 0; i < units; ++i) {
                const char16_t unit = littleEndian ? qFromLittleEndian<char16_t>(data + 2 * i)
                                                   : qFromBigEndian<char16_t>(data + 2 * i);
                text[i] = QChar(unit);
            }
            // Splitting before the surrogate check lets the error name the line that holds the
            // broken character.
            m_lines = splitLines(text);
            for (qsizetype i = 0; i < m_lines.size(); ++i) {
                // A broken character is reported before an odd byte count, even when both are
                // present.
                if (!isWholeUtf16(m_lines.at(i)))
                    return fail(static_cast<int>(i + 1),
                                QCoreApplication::translate("haltbox::RegFile",
                                                            "the text holds half of a UTF-16 character"));
            }
            if ((bytes.size() - 2) % 2 != 0) {
                // The stray byte is on the line after the last line break.
                const bool broken = text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r');
                return fail(static_cast<int>(m_lines.size() + (broken ? 1 : 0)),
                            QCoreApplication::translate("haltbox::RegFile",
                                                        "the file ends inside a UTF-16 character"));
            }
            return true;
        }
        // A UTF-8 byte order mark is dropped only at the very start of the file.
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        // Bytes are split before decoding so a decoding error names its line.
        const QList<QByteArray> raw = splitLines(body);
        m_lines.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A fresh stateless decoder for each line keeps one line's error from carrying over;
            // ConvertInitialBom keeps a mark at a line start as a character instead of dropping
            // it, so such a line fails as unknown text.
            QStringDecoder utf8(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            m_lines.append(utf8(raw.at(i)));
            if (utf8.hasError())
                return fail(
                    static_cast<int>(i + 1),
                    QCoreApplication::translate(
                        "haltbox::RegFile", "the text is neither UTF-8 nor UTF-16 with a byte order mark"));
        }
        return true;
    }

    bool section(int number, const QString& line)
    {
        // "[x]" is the shortest key line; the caller has already seen the '['.
        if (!line.endsWith(u']') || line.size() < 3)
            return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                            "a key line must be [key] or [-key]"));
        QStringView name = QStringView(line).mid(1, line.size() - 2);
        const bool deleting = name.startsWith(u'-');
        if (deleting)
            name = name.mid(1);
        // The root is the text before the first backslash, for example "[-HKCU\Software\A]" gives
        // root "HKCU" and rest "Software\A" with deleting set.
        const qsizetype slash = name.indexOf(u'\\');
        const QStringView root = slash < 0 ? name : name.left(slash);
        const QStringView rest = slash < 0 ? QStringView() : name.mid(slash + 1);
        if (root.compare(m_rootName, Qt::CaseInsensitive) != 0 &&
            root.compare(rootShortName(m_root), Qt::CaseInsensitive) != 0) {
            // Set before the error so the caller can tell which other root the file names; run
            // keeps it after clearing the changes.
            m_result.otherRoot = root.toString();
            return fail(number, QCoreApplication::translate("haltbox::RegFile", "the key %1 is not under %2")
                                    .arg(name, m_rootName));
        }
        const auto levels = splitKeyPath(rest.toString());
        // A missing result is reported as an empty part of the name.
        if (!levels)
            return fail(number,
                        QCoreApplication::translate("haltbox::RegFile", "the key name %1 has an empty part")
                            .arg(name));
        // [HKCU] alone is allowed and creates the root itself (empty key path), but [-HKCU] is
        // refused.
        if (deleting && levels->isEmpty())
            return fail(number, QCoreApplication::translate("haltbox::RegFile", "%1 itself cannot be deleted")
                                    .arg(m_rootName));
        // The current key for every following value line, rebuilt from its parts; m_deleting makes
        // those value lines errors.
        m_key = levels->join(u'\\');
        m_deleting = deleting;
        RegChange change;
        change.kind = deleting ? RegChange::Kind::DeleteTree : RegChange::Kind::CreateKey;
        change.keyPath = *m_key;
        m_result.changes.push_back(std::move(change));
        m_result.lines.push_back(number);
        return true;
    }

    // A quoted text from text[pos] (a '"'); pos ends after the closing quote.
    std::optional<QString> quoted(int number, QStringView text, qsizetype& pos)
    {
        // pos points at the opening quote, so the loop starts after it; "a\"b\\c" gives a"b\c.
        QString out;
        for (++pos; pos < text.size(); ++pos) {
            const QChar c = text.at(pos);
            if (c == u'"') {
                // pos is left just past the closing quote, so the caller can check what follows.
                ++pos;
                return out;
            }
            if (c == u'\\') {
                if (pos + 1 >= text.size() || (text.at(pos + 1) != u'\\' && text.at(pos + 1) != u'"')) {
                    fail(number, QCoreApplication::translate(
                                     "haltbox::RegFile",
                                     "only \\\\ and \\\" may follow a backslash in a quoted text"));
                    return std::nullopt;
                }
                ++pos;
                out.append(text.at(pos));
                continue;
            }
            out.append(c);
        }
        fail(number, QCoreApplication::translate("haltbox::RegFile", "a quoted text is not closed"));
        return std::nullopt;
    }

    // A value line starting at m_lines[index]; index moves past its continuation lines.
    bool value(qsizetype& index, const QString& line)
    {
        // The line where the value starts; it stays the reported line even when hexValue reads
        // continuation lines.
        const int number = static_cast<int>(index + 1);
        if (!m_key)
            return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                            "a value comes before the first [key]"));
        if (m_deleting)
            return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                            "a value under a key that is being deleted"));
        QStringView text(line);
        qsizetype pos = 0;
        QString name;
        // "@" names the default value, kept as the empty name.
        if (text.startsWith(u'@')) {
            pos = 1;
        } else {
            auto parsed = quoted(number, text, pos);
            if (!parsed)
                return false;
            name = std::move(*parsed);
        }
        // Spaces are allowed between the name and '='.
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
        if (pos >= text.size() || text.at(pos) != u'=')
            return fail(number,
                        QCoreApplication::translate("haltbox::RegFile", "expected = after the value name"));
        QStringView data = text.mid(pos + 1).trimmed();

        RegChange change;
        change.kind = RegChange::Kind::SetValue;
        change.keyPath = *m_key;
        change.value.name = name;
        // A quoted value is stored as REG_SZ in UTF-8 with no terminating zero.
        if (data.startsWith(u'"')) {
            qsizetype at = 0;
            auto parsed = quoted(number, data, at);
            if (!parsed)
                return false;
            if (!data.mid(at).trimmed().isEmpty())
                return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                                "unexpected text after the quoted value"));
            change.value.type = regtype::Sz;
            change.value.data = parsed->toUtf8();
        } else if (data == u'-') {
            change.kind = RegChange::Kind::DeleteValue;
        } else if (data.startsWith(QLatin1StringView("dword:"), Qt::CaseInsensitive)) {
            const auto number32 = hexNumber(data.mid(6), 8);
            if (!number32)
                return fail(number, QCoreApplication::translate(
                                        "haltbox::RegFile", "dword: must be followed by 1 to 8 hex digits"));
            change.value.type = regtype::Dword;
            change.value.data.resize(4);
            qToLittleEndian(*number32, change.value.data.data());
        } else if (data.startsWith(QLatin1StringView("hex"), Qt::CaseInsensitive)) {
            if (!hexValue(index, data, change.value))
                return false;
        } else {
            return fail(number,
                        QCoreApplication::translate(
                            "haltbox::RegFile", "unknown value data (expected \"text\", dword:, hex: or -)"));
        }
        m_result.changes.push_back(std::move(change));
        m_result.lines.push_back(number);
        return true;
    }

    // hex:01,02 or hex(N):01,02, over as many lines as end in "\".
    bool hexValue(qsizetype& index, QStringView data, RegValue& value)
    {
        const int number = static_cast<int>(index + 1);
        // Skips the three letters of "hex".
        QStringView rest = data.mid(3);
        // Plain hex: is REG_BINARY; hex(N) replaces the type below.
        value.type = regtype::Binary;
        // N is read as hex, so hex(b) gives type 11; "hex()" and a missing ')' are errors.
        if (rest.startsWith(u'(')) {
            const qsizetype close = rest.indexOf(u')');
            const auto type = close < 0 ? std::nullopt : hexNumber(rest.mid(1, close - 1), 8);
            if (!type)
                return fail(number, QCoreApplication::translate(
                                        "haltbox::RegFile",
                                        "hex( must be followed by a type of 1 to 8 hex digits and )"));
            value.type = *type;
            rest = rest.mid(close + 1);
        }
        if (!rest.startsWith(u':'))
            return fail(number, QCoreApplication::translate("haltbox::RegFile", "expected : after hex"));
        QString list = rest.mid(1).trimmed().toString();
        // Each trailing backslash is dropped and the next line, trimmed, is joined on; index moves
        // with it so run skips those lines.
        while (list.endsWith(u'\\')) {
            list.chop(1);
            if (++index >= m_lines.size())
                return fail(number, QCoreApplication::translate(
                                        "haltbox::RegFile", "the value goes on past the end of the file"));
            list += m_lines.at(index).trimmed();
        }
        QByteArray bytes;
        // "hex:" with no bytes gives empty data; a trailing comma gives an empty part and an
        // error.
        if (!list.trimmed().isEmpty()) {
            const QStringList parts = list.split(u',');
            bytes.reserve(parts.size());
            for (const QString& part : parts) {
                const auto byte = hexNumber(QStringView(part).trimmed(), 2);
                if (!byte)
                    return fail(number, QCoreApplication::translate(
                                            "haltbox::RegFile",
                                            "hex data must be bytes of 1 or 2 hex digits between commas"));
                bytes.append(static_cast<char>(*byte));
            }
        }
        if (value.type == regtype::Sz) {
            // Version 5 files hold hex(1) texts in UTF-16LE; REGEDIT4 files in the local encoding.
            QString text;
            // Text that is not whole characters would lose bytes on its way into the store.
            if (m_version5) {
                // UTF-16LE needs two bytes a unit, so an odd count is refused.
                if (bytes.size() % 2 != 0)
                    return fail(number,
                                QCoreApplication::translate("haltbox::RegFile",
                                                            "hex(1) data must be whole UTF-16 characters"));
                text.resize(bytes.size() / 2);
                for (qsizetype i = 0; i < text.size(); ++i)
                    text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 * i));
                if (!isWholeUtf16(text))
                    return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                                    "hex(1) data is not valid UTF-16"));
            } else {
                // This branch accepts only bytes that decode as UTF-8.
                if (!isUtf8(bytes))
                    return fail(number, QCoreApplication::translate("haltbox::RegFile",
                                                                    "hex(1) data is not valid UTF-8"));
                text = textFromUtf8(bytes);
            }
            // One terminating zero is dropped: hex(1):41,00,00,00 gives "A", the same text a
            // quoted "A" would.
            if (text.endsWith(QChar(u'\0')))
                text.chop(1);
            // hex(1) text ends up as UTF-8, the same form quoted texts have.
            bytes = text.toUtf8();
        }
        value.data = std::move(bytes);
        return true;
    }

    RegFileRoot m_root;
    // The long root name, used in matching and in messages.
    QString m_rootName;
    QStringList m_lines;
    // Set from the first line in run before any value is read.
    bool m_version5 = true;
    std::optional<QString> m_key; // the current section's key path
    bool m_deleting = false;
    RegFileParse m_result;
};

// The inverse of Parser::quoted: only backslash and quote are escaped, so a"b becomes "a\"b".
QString quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

// Names and texts with a CR or LF cannot sit on one line of the file.
bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// prefix followed by the bytes in hex, wrapped as the registry editor wraps them.
void appendHex(QString& out, const QString& prefix, const QByteArray& bytes)
{
    // Each byte becomes two lowercase hex digits; with no bytes only the prefix is written.
    QString line = prefix;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        line += QStringLiteral("%1").arg(static_cast<uint>(static_cast<uchar>(bytes.at(i))), 2, 16,
                                         QLatin1Char('0'));
        // The last byte takes no comma after it.
        if (i + 1 == bytes.size())
            break;
        line += u',';
        // The break comes after a comma once the line reaches the column, ending with "\" so the
        // reader joins the next line, which starts with two spaces.
        if (line.size() >= kHexBreakColumn) {
            out += line + QStringLiteral("\\\r\n");
            line = QStringLiteral("  ");
        }
    }
    out += line + QStringLiteral("\r\n");
}

} // namespace

RegFileParse parseRegFile(const QByteArray& bytes, RegFileRoot root)
{
    // A new Parser for each call, since run moves its result out.
    return Parser(root).run(bytes);
}

bool writeRegFile(const std::vector<RegFileKey>& keys, QByteArray& out, QString* error, RegFileRoot root)
{
    const QString rootText = rootName(root);
    // The version line and a blank line, as the editor writes them.
    QString text = kVersion5 + QStringLiteral("\r\n\r\n");
    for (const RegFileKey& key : keys) {
        // error is optional; with nullptr the caller learns only that writing failed.
        if (hasLineBreak(key.path)) {
            if (error)
                *error = QCoreApplication::translate("haltbox::RegFile", "the key name %1 holds a line break")
                             .arg(key.path);
            return false;
        }
        // An empty path writes the bare root, for example [HKEY_CURRENT_USER].
        text += QStringLiteral("[") + rootText +
                (key.path.isEmpty() ? QString() : QStringLiteral("\\") + key.path) + QStringLiteral("]\r\n");
        for (const RegValue& value : key.values) {
            if (hasLineBreak(value.name)) {
                if (error)
                    *error = QCoreApplication::translate("haltbox::RegFile",
                                                         "the value name %1 holds a line break")
                                 .arg(value.name);
                return false;
            }
            // The default value is written as @=, matching what the parser reads back as the empty
            // name.
            const QString name = (value.name.isEmpty() ? QStringLiteral("@") : quote(value.name)) + u'=';
            if (value.type == regtype::Sz) {
                // Bytes that are not UTF-8 have no text that would give them back.
                if (!isUtf8(value.data)) {
                    if (error)
                        *error =
                            QCoreApplication::translate(
                                "haltbox::RegFile", "the value %1 of %2 holds text that is not valid UTF-8")
                                .arg(value.name.isEmpty() ? QStringLiteral("(Default)") : value.name,
                                     key.path);
                    return false;
                }
                const QString data = textFromUtf8(value.data);
                // A quoted string holds no line break or code 0, so such texts take the hex(1)
                // form instead.
                if (!hasLineBreak(data) && !data.contains(QChar(u'\0'))) {
                    text += name + quote(data) + QStringLiteral("\r\n");
                } else {
                    // The registry editor's own form: UTF-16LE with the terminating zero.
                    QByteArray utf16((data.size() + 1) * 2, '\0');
                    for (qsizetype i = 0; i < data.size(); ++i)
                        qToLittleEndian<char16_t>(data.at(i).unicode(), utf16.data() + 2 * i);
                    appendHex(text, name + QStringLiteral("hex(1):"), utf16);
                }
            } else if (value.type == regtype::Dword && value.data.size() == 4) {
                // Eight lowercase hex digits with leading zeros, so 42 becomes dword:0000002a.
                text += name +
                        QStringLiteral("dword:%1\r\n")
                            .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QLatin1Char('0'));
            } else if (value.type == regtype::Binary) {
                appendHex(text, name + QStringLiteral("hex:"), value.data);
            } else {
                // Any other type keeps its number in hex without padding, which hexValue reads
                // back as the type.
                appendHex(text, name + QStringLiteral("hex(%1):").arg(value.type, 0, 16), value.data);
            }
        }
        // A blank line closes each key.
        text += QStringLiteral("\r\n");
    }
    // Reached only after every check passed, so a failed write leaves out as it was.
    out.clear();
    out.reserve(2 + text.size() * 2);
    out.append("\xFF\xFE", 2);
    // Each UTF-16 unit goes out little-endian; a surrogate pair passes through as its two units.
    for (const QChar c : std::as_const(text)) {
        char unit[2];
        qToLittleEndian<char16_t>(c.unicode(), unit);
        out.append(unit, 2);
    }
    return true;
}

} // namespace haltbox
