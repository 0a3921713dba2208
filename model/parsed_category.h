/*
 * A plain holder of a category's values: each setter stores its value as given, unchecked, and
 * each getter returns it. A new category has row 0, no budget, no tax mark and empty texts.
 */
#pragma once

// A category of a QIF category list ("!Type:Cat").

#include <QString>

class TParsedCategory {
public:
    int Row() const { return m_row; }
    void setRow(int v) { m_row = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString Description() const { return m_description; }
    void setDescription(const QString& v) { m_description = v; }
    QString CategoryType() const { return m_categoryType; }  // "E" expense, "I" income
    void setCategoryType(const QString& v) { m_categoryType = v; }
    double Budget() const { return m_budget; }
    void setBudget(double v) { m_budget = v; }
    bool Tax() const { return m_tax; }
    void setTax(bool v) { m_tax = v; }
    QString TaxSchedule() const { return m_taxSchedule; }
    void setTaxSchedule(const QString& v) { m_taxSchedule = v; }

private:
    int m_row = 0;
    QString m_name;
    QString m_description;
    // Until setCategoryType is called, CategoryType reports an expense rather than an empty text.
    QString m_categoryType = QStringLiteral("E");
    double m_budget = 0;
    bool m_tax = false;
    QString m_taxSchedule;
};
