/*
 * Every row comes from appendRow. The constructor starts with one empty row, and each edit runs
 * keepEmptyLastRow through itemChanged, so typing into the bottom row adds a fresh one below.
 * setRuleLines rebuilds the rows and ends with that empty row itself.
 */
#include "ui/payee_rule_editor.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {

QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

TPayeeRuleEditor::TPayeeRuleEditor(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Original"), QStringLiteral("New value")});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    verticalHeader()->setVisible(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    appendRow(QString(), QString());
    connect(this, &QTableWidget::itemChanged, this, [this] { keepEmptyLastRow(); });
}

QStringList TPayeeRuleEditor::ruleLines() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        const QString pattern = cellText(*this, row, 0);
        // Whitespace-only patterns count as blank, but a kept pattern is written untrimmed.
        if (pattern.trimmed().isEmpty())
            continue;
        lines.append(pattern + QLatin1Char('=') + cellText(*this, row, 1));
    }
    return lines;
}

void TPayeeRuleEditor::setRuleLines(const QStringList& lines)
{
    // Without the blocker, each setItem would fire itemChanged and add stray empty rows.
    const QSignalBlocker blocker(this);
    setRowCount(0);
    for (const QString& line : lines) {
        // Splitting at the first "=" turns "a=b=c" into pattern "a" and new value "b=c".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            appendRow(line, QString());
        else
            appendRow(line.left(equals), line.mid(equals + 1));
    }
    appendRow(QString(), QString());
}

void TPayeeRuleEditor::keepEmptyLastRow()
{
    const int last = rowCount() - 1;
    // Any text in the bottom row means it was just filled, so one more empty row is needed.
    if (last >= 0 && cellText(*this, last, 0).isEmpty() && cellText(*this, last, 1).isEmpty())
        return;
    // The blocker keeps the new row's setItem calls from re-entering this method.
    const QSignalBlocker blocker(this);
    appendRow(QString(), QString());
}

void TPayeeRuleEditor::appendRow(const QString& pattern, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(pattern));
    setItem(row, 1, new QTableWidgetItem(value));
}
