#pragma once

// Streaming tokenizer for OFX text, SGML (1.x) and XML (2.x) alike.
//
// It cuts the statement into pairs of a tag (upper-cased, with its angle brackets, such as
// "<TRNAMT>" or "</STMTTRN>") and the trimmed text that follows the tag up to the next "<".
// It knows nothing about statements or transactions.
//
// What it tolerates:
// - Everything before the first line holding "<OFX>" (or "<OFC>" for the older Microsoft
//   format) is skipped: the SGML header block, the XML declaration and the OFX processing
//   instruction, comments in front of the root. The root tag itself is not a token.
// - Lines are trimmed and joined with nothing between them, so a value split over two lines
//   is read as one word, and LF, CR LF or CR line ends make no difference once split.
// - SGML elements without closing tags: the value simply ends at the next "<".
// - Stray ">" characters before a tag and trailing text without any tag are dropped.
//
// It never holds the whole file as one text: it keeps the unconsumed rest of the lines taken
// so far and takes one more line only when the current token is incomplete. Searches resume
// where the previous one stopped, so a megabyte line without ">" is scanned once.

#include <QString>
#include <QStringList>

class OfxReaderTokenizer {
public:
    explicit OfxReaderTokenizer(const QStringList& lines);

    // True until every line has been taken.
    bool moreLines() const { return m_moreLines; }
    bool bufferEmpty() const { return m_pos >= m_buffer.size(); }
    // True once the line holding the root tag was found.
    bool started() const { return m_started; }

    // Takes the next line when the last tokenize() asked for input (at the root line: its
    // rest and the line after it).
    void feed();
    // One step of splitting; does nothing when a whole token is already at hand.
    void tokenize();

    bool tokenReady() const { return m_haveTag && m_haveValue; }
    const QString& tag() const { return m_tag; }
    const QString& value() const { return m_value; }
    // Forgets the current token so that tokenize() looks for the next one.
    void dropToken();

    // Blanks and control characters at both ends removed.
    static QString trimControls(const QString& text);

private:
    void takeLine();
    void appendTrimmed(const QString& text, qsizetype from);
    void readTag();
    void readValue();
    qsizetype findFrom(QChar c, qsizetype& knownFreeUntil);
    void consumeTo(qsizetype newPos);

    const QStringList& m_lines;
    qsizetype m_nextLine = 0;
    bool m_moreLines = true;
    bool m_started = false;
    bool m_needInput = true;

    // Unconsumed text is m_buffer from m_pos on; the consumed front is cut off now and then.
    QString m_buffer;
    qsizetype m_pos = 0;
    // No "<" (or ">") stands in the buffer between m_pos and these positions.
    qsizetype m_noOpenUntil = 0;
    qsizetype m_noCloseUntil = 0;

    QString m_tag;
    QString m_value;
    bool m_haveTag = false;
    bool m_haveValue = false;
};
