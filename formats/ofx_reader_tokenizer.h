#pragma once

// Streaming tokenizer for OFX text, SGML (1.x) and XML (2.x) alike.
//
// It cuts the statement into pairs of a tag (with its angle brackets, such as "<TRNAMT>" or
// "</STMTTRN>", in the letter case of the file; readers compare it in upper case) and the
// trimmed text that follows the tag up to the next "<". It knows nothing about statements
// or transactions.
//
// What it tolerates:
// - Everything before the first line holding "<OFX>" (or "<OFC>" for the older Microsoft
//   format) is skipped: the SGML header block, the XML declaration and the OFX processing
//   instruction, comments in front of the root. The root tag itself is not a token.
// - Lines are trimmed and joined, and LF, CR LF or CR line ends make no difference once
//   split. A value that runs over lines reads with one blank for each line end
//   ("<MEMO>ORDER 123-456" then "SHIPPED TO HOME" is "ORDER 123-456 SHIPPED TO HOME"); a
//   tag cut by a line end is joined with nothing between.
// - SGML elements without closing tags: the value simply ends at the next "<" that opens a
//   tag, one followed by a letter, "/", "!" or "?". Any other "<" is text of the value it
//   stands in ("<NAME>PRICE < 5 STORE<TRNAMT>-12.50").
// - A CDATA section of the XML form ("<NAME><![CDATA[Caf<e> & Co]]></NAME>") is text of the
//   value, its "&", "<" and ">" written as the entities "&amp;", "&lt;" and "&gt;", so that
//   the value reads as if the file had escaped them. A section that the file never closes
//   runs to the end of the text.
// - Stray ">" characters before a tag and trailing text without any tag are dropped.
//
// It never copies the file: the text it works on is the trimmed lines taken so far, held
// as views into the caller's lines, and it takes one more line only when the current token
// is incomplete. Tags and values are views too; only a token that runs over a line end is
// copied (joined) into a text of its own. Searches resume where the previous one stopped,
// so a megabyte line without ">" is scanned once.

#include "platform/text_file.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// The lines of a statement, one at a time: the entries of a list, or a whole text split at
// CR LF, LF or a lone CR (a line end at the very end adds no empty line), as
// platform::splitLines splits it. The list or text must outlive the source; a temporary
// one is refused.
class OfxLineSource {
public:
    explicit OfxLineSource(const QStringList& lines) : m_lines(&lines), m_text(QStringView()) {}
    explicit OfxLineSource(QStringList&& lines) = delete;
    explicit OfxLineSource(QStringView text) : m_text(text) {}
    explicit OfxLineSource(QString&& text) = delete;

    bool atEnd() const { return m_lines ? m_next >= m_lines->size() : m_text.atEnd(); }
    QStringView next() { return m_lines ? QStringView(m_lines->at(m_next++)) : m_text.next(); }

private:
    const QStringList* m_lines = nullptr;
    platform::TextLines m_text;
    qsizetype m_next = 0;  // index of the next entry of the list
};

class OfxReaderTokenizer {
public:
    explicit OfxReaderTokenizer(OfxLineSource lines);
    explicit OfxReaderTokenizer(const QStringList& lines) : OfxReaderTokenizer(OfxLineSource(lines)) {}
    explicit OfxReaderTokenizer(QStringList&& lines) = delete;

    // True until every line has been taken.
    bool moreLines() const { return m_moreLines; }
    bool bufferEmpty() const { return m_pos >= m_end; }
    // True once the line holding the root tag was found.
    bool started() const { return m_started; }

    // Takes the next line when the last tokenize() asked for input (at the root line: its
    // rest and the line after it).
    void feed();
    // One step of splitting; does nothing when a whole token is already at hand.
    void tokenize();

    bool tokenReady() const { return m_haveTag && m_haveValue; }
    // Valid until dropToken(); the value stays valid while the lines do, or, for a value
    // that ran over a line end, while valueText() is kept.
    QStringView tag() const { return m_tag; }
    QStringView value() const { return m_value; }
    // The joined text a value that ran over a line end was copied into; null otherwise.
    const QString& valueText() const { return m_valueText; }
    // Forgets the current token so that tokenize() looks for the next one.
    void dropToken();

private:
    // A trimmed line (or the rest of the root line) in the joined text, from `start` on.
    struct Segment {
        QStringView text;
        qsizetype start;
    };

    void takeLine();
    void append(QStringView text);
    void readTag();
    void readValue();
    qsizetype findFrom(char16_t c, qsizetype& knownFreeUntil) const;
    // The next "<" that opens a tag, passing over CDATA sections (noted in m_cdata); -1 when
    // the text taken so far does not tell yet, or holds none.
    qsizetype findTagOpener();
    // The same once the "<" at `at` opens no plain tag on its line.
    qsizetype findTagOpenerAfter(qsizetype at);
    // Where the CDATA section opened at `open` is closed by "]]>"; -1 when the text taken so
    // far does not close it.
    qsizetype cdataClose(qsizetype open);
    // The character at a position of the joined text.
    QChar charAt(qsizetype position) const;
    bool startsWithAt(qsizetype position, QStringView text) const;
    qsizetype segmentAt(qsizetype position) const;
    // The joined text between two positions: a view into one line, or a copy into `copy`,
    // with a blank at each line end inside it when blankAtLineEnds.
    QStringView slice(qsizetype from, qsizetype to, QString& copy, bool blankAtLineEnds = false) const;
    // The same for a value with CDATA sections (m_cdata): their text escaped, a blank for each
    // line end outside their markers.
    QStringView cdataValueSlice(qsizetype from, qsizetype to, QString& copy) const;
    void consumeTo(qsizetype newPos);

    OfxLineSource m_lines;
    bool m_moreLines = true;
    bool m_started = false;
    bool m_needInput = true;

    // The unconsumed text runs from m_pos to m_end over m_segments[m_first...]; positions
    // count from the first character ever taken.
    std::vector<Segment> m_segments;
    size_t m_first = 0;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    // No "<" that opens a tag (no ">") stands between m_pos and these positions.
    qsizetype m_noOpenUntil = 0;
    qsizetype m_noCloseUntil = 0;
    // CDATA sections passed over before m_noOpenUntil since the last token, in order: where
    // "<![CDATA[" begins and where "]]>" does (m_end for a section that the text never closes).
    struct Cdata {
        qsizetype open;
        qsizetype close;
    };
    std::vector<Cdata> m_cdata;
    // For the section that begins at m_noOpenUntil while its end is not at hand: no "]]>"
    // begins before this position.
    qsizetype m_noCdataCloseUntil = 0;

    QStringView m_tag;
    QStringView m_value;
    QString m_tagText;
    QString m_valueText;
    bool m_haveTag = false;
    bool m_haveValue = false;
};
