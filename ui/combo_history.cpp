#include "ui/combo_history.h"

#include <QComboBox>

namespace {

constexpr int kMaxHistory = 10;

// Blanks and control characters, the way the INTU.BID box may have picked them up from a
// paste.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

QString trimmedText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text.at(first)))
        ++first;
    while (last > first && isTrimmed(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

bool holds(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

void AddToComboHistory(QComboBox* Combo)
{
    if (!Combo)
        return;
    const QString typed = Combo->currentText();
    const QString text = trimmedText(typed);
    if (holds(Combo, text))
        return;
    const QSignalBlocker blocker(Combo);
    Combo->insertItem(0, text);
    while (Combo->count() > kMaxHistory)
        Combo->removeItem(Combo->count() - 1);
    // Changing the list may move the current item; the box keeps showing what was typed.
    if (Combo->isEditable())
        Combo->setEditText(typed);
}
