#pragma once

// Where the QFX writer's lines go: the caller's list of texts (the classic interface of
// TOFXWriter), or one byte buffer in the file's encoding with CR LF after every line, so
// that a whole document is written once, straight into the bytes that are saved.

#include "platform/code_page.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

class TParsedAccount;

class QfxOutput {
public:
    QfxOutput() = default;
    virtual ~QfxOutput() = default;
    QfxOutput(const QfxOutput&) = delete;
    QfxOutput& operator=(const QfxOutput&) = delete;

    // One line made of the parts, in order.
    virtual void line(std::initializer_list<QStringView> parts) = 0;

    // The time zone text that follows every date ("[-5]"): the offset is asked of the clock
    // once per output, not once per date.
    const QString& zoneText();

    // The current local date and time: asked of the clock once per output and carried on
    // by its millisecond tick, since asking for the local time costs a look at the system's
    // time zone each time.
    double now();
    // now() as "YYYYMMDDHHNNSSZZZ" (the stamp of time-based references), made anew only
    // when the millisecond has changed.
    const QString& timeStamp();

    // The ACCTID of each account of the document (TOFXWriter::DocumentAccountIDs), set
    // before its statements are written; an account it lacks is written with its own.
    void setAccountIDs(QHash<const TParsedAccount*, QString> ids) { m_accountIDs = std::move(ids); }
    QString accountID(const TParsedAccount* A) const { return m_accountIDs.value(A); }

private:
    QHash<const TParsedAccount*, QString> m_accountIDs;
    QString m_zone;
    bool m_haveZone = false;
    double m_start = 0;
    quint32 m_startTick = 0;
    bool m_haveStart = false;
    QString m_stamp;
    quint32 m_stampTick = 0;
};

// Appends each line to a list of texts.
class QfxLineOutput : public QfxOutput {
public:
    explicit QfxLineOutput(QStringList& lines) : m_lines(lines) {}
    void line(std::initializer_list<QStringView> parts) override;

private:
    QStringList& m_lines;
};

// Runs a writer of lines on an output that appends them to the list.
template <typename Write>
void toLines(QStringList& lines, Write write)
{
    QfxLineOutput out(lines);
    write(out);
}

// Writes each line followed by CR LF in the encoding named by the output options:
// "Japanese" (code page 932), "Hebrew" (1255), "Unicode" (UTF-8 after a byte-order mark),
// anything else the system ANSI code page.
class QfxByteOutput : public QfxOutput {
public:
    explicit QfxByteOutput(const QString& encoding, qsizetype expectedSize = 0);
    void line(std::initializer_list<QStringView> parts) override;
    QByteArray takeBytes() { return std::move(m_bytes); }

private:
    static int codePageOf(const QString& encoding);

    platform::CodePageEncoder m_encoder;
    QByteArray m_bytes;
};
