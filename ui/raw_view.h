#pragma once

// The raw view: the lines of the statement file read last, shown on the "Raw View" page of
// the "Source" tab and read again by the CSV road.
//
// A text box takes seconds and several times the text's size in memory to lay out a
// statement of tens of megabytes (a 300 MB file of one line did not fit in memory at all),
// and most users never open the tab. So the box is filled only when it is first shown
// after a load, and with at most the first kShownLimit characters of the file followed by
// a note that the rest is not shown. The lines themselves are kept whole, for the CSV road.

#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

class TRawView final : public QObject {
    Q_OBJECT

public:
    // The most the box shows: 2 MB of text.
    static constexpr qsizetype kShownLimit = qsizetype(2) * 1024 * 1024;

    // Watches box, which the window owns; the view belongs to parent.
    TRawView(QPlainTextEdit* box, QObject* parent = nullptr);

    // The lines of the file read last; the box shows them when it is next on screen.
    void setLines(const QStringList& lines);
    // No file: the box is emptied at once.
    void clear();
    const QStringList& lines() const { return m_lines; }
    // Whether the box has yet to be filled with the lines.
    bool fillPending() const { return m_pending; }

    // The text the box shows for these lines: whole lines joined by line ends while they fit
    // in limit characters (a longer first line is cut at the limit), and, when something is
    // left out, a note on a line of its own.
    static QString shownText(const QStringList& lines, qsizetype limit = kShownLimit);
    // The note under a text that does not show the whole file.
    static QString cutNote();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();

    QPlainTextEdit* m_box;
    QStringList m_lines;
    bool m_pending = false;
};
