#include "ui/raw_view.h"

#include <QEvent>
#include <QPlainTextEdit>

TRawView::TRawView(QPlainTextEdit* box, QObject* parent) : QObject(parent), m_box(box)
{
    m_box->installEventFilter(this);
}

void TRawView::setLines(const QStringList& lines)
{
    m_lines = lines;
    m_pending = true;
    if (m_box->isVisible())
        fill();
}

void TRawView::clear()
{
    m_lines.clear();
    m_pending = false;
    m_box->clear();
}

bool TRawView::eventFilter(QObject* watched, QEvent* event)
{
    // A box on a page that is not current is hidden; it is shown when its tab and page are.
    if (watched == m_box && event->type() == QEvent::Show && m_pending)
        fill();
    return QObject::eventFilter(watched, event);
}

void TRawView::fill()
{
    m_pending = false;
    m_box->setPlainText(shownText(m_lines));
}

QString TRawView::cutNote()
{
    return QStringLiteral("[Only the first %1 MB of this file are shown here; the rest is not shown.]")
        .arg(kShownLimit / (1024 * 1024));
}

QString TRawView::shownText(const QStringList& lines, qsizetype limit)
{
    QString text;
    qsizetype taken = 0;
    for (; taken < lines.size(); ++taken) {
        const qsizetype separator = taken == 0 ? 0 : 1;
        if (text.size() + separator + lines.at(taken).size() > limit)
            break;
        if (separator)
            text += QLatin1Char('\n');
        text += lines.at(taken);
    }
    if (taken == lines.size())
        return text;
    if (taken == 0) {
        // One line longer than the limit (a whole statement without line ends): its start.
        qsizetype cut = limit;
        if (cut > 0 && lines.first().at(cut - 1).isHighSurrogate())
            --cut;  // never half a character
        text = lines.first().left(cut);
    }
    return text + QStringLiteral("\n\n") + cutNote();
}
