#pragma once

// Text files into lines. Every reader of ours splits alike: at CR LF, LF or a lone CR (old
// Mac files), and a line end at the very end adds no empty line. How the bytes are decoded
// differs from reader to reader, so each caller names its rule.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {

QStringList splitLines(const QString& text);

// The same lines one at a time, as views into the text, without a list of them. The text
// must outlive the lines; a temporary text is refused.
class TextLines {
public:
    explicit TextLines(QStringView text) : m_text(text) {}
    explicit TextLines(QString&& text) = delete;
    bool atEnd() const { return m_next >= m_text.size(); }
    // The next line; only when not atEnd().
    QStringView next();

private:
    QStringView m_text;
    qsizetype m_next = 0;
};

// UTF-8 bytes to text without a leading byte-order mark. *ok is false when some bytes are
// no valid UTF-8 (those become U+FFFD); a sequence cut off at the end counts as invalid.
QString decodeUtf8Text(const QByteArray& bytes, bool* ok = nullptr);
// The same for the first bytes of a longer text, as a bounded read leaves them: a character
// that the end cuts off is left out rather than shown as U+FFFD.
QString decodeUtf8Start(const QByteArray& bytes);
// The text of bytes that are UTF-8 where they can be: their UTF-8 text (a leading byte-order
// mark left out) when they are valid UTF-8, else each byte as the Latin-1 character of its
// value (names and settings written by older tools in a Western code page keep their letters).
QString decodeUtf8OrLatin1(const QByteArray& bytes);

// What a statement file that is no UTF-8 text is decoded as: the system's ANSI code page
// either way, but only ByteOrderMark first looks for a UTF-16 (or UTF-8) byte-order mark.
enum class AnsiFallback { Plain, ByteOrderMark };

// The text of a statement file: UTF-8 when every byte is valid UTF-8 and the text is not
// empty, else decoded by the fallback rule. A file whose own header names its code page
// (declaredCodePage, from codePageNamed; 0 when it names none) has bytes that are no valid
// UTF-8 and carry no byte-order mark decoded in that code page. Under a named UTF-8 they are
// decoded as UTF-8 when most of their characters beyond ASCII are valid UTF-8, each stray
// byte then U+FFFD and counted in *strayBytes; otherwise (a file in the ANSI code page under
// the wrong name) by the fallback rule. *strayBytes is 0 whenever no stray byte was replaced
// on that account.
QString readStatementText(const QByteArray& bytes, AnsiFallback fallback, int declaredCodePage = 0,
                          int* strayBytes = nullptr);
// Its lines (splitLines of that text).
QStringList readStatementLines(const QByteArray& bytes, AnsiFallback fallback);

}  // namespace platform
