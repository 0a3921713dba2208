#pragma once

// The payee-rule editor: a two-column table of patterns ("Original") and new payees
// ("New value"). An empty row stays at the bottom for the next rule. Rows whose pattern is
// blank are not rules: a blank pattern would rename every payee.

#include <QStringList>
#include <QTableWidget>

class TPayeeRuleEditor final : public QTableWidget {
    Q_OBJECT

public:
    explicit TPayeeRuleEditor(QWidget* parent = nullptr);

    // The rules as "pattern=new value" lines, top to bottom.
    QStringList ruleLines() const;
    // Replaces the rows by the lines (text before the first "=" is the pattern; a line
    // without "=" is a pattern with an empty new value).
    void setRuleLines(const QStringList& lines);

private:
    void keepEmptyLastRow();
    void appendRow(const QString& pattern, const QString& value);
};
