/*
 * Keeps one process-wide table of currency codes and descriptions in a lazily created optional.
 * GetList, AddCurrency and GetDescription all reach it through ensureList, which creates the empty
 * table and fills it through InitCurrencyList on first use. Codes are matched without regard to
 * letter case, and addTo decides by the description whether an entry is replaced, appended or
 * removed. A registered process-state reset empties the optional, so the next use builds the table
 * again.
 */
#include "formats/currency_list.h"

#include "model/currency_codes.h"
#include "platform/process_state.h"

#include <optional>

namespace {

std::optional<QList<TCurrencyEntry>>& storage()
{
    static std::optional<QList<TCurrencyEntry>> list;
    return list;
}

QList<TCurrencyEntry>& ensureList()
{
    auto& list = storage();
    if (!list) {
        list.emplace();
        TCurrencyList::InitCurrencyList();
    }
    return *list;
}

// Linear search with letter case ignored; returns -1 when the code is absent.
qsizetype indexOfCode(const QList<TCurrencyEntry>& list, const QString& code)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].code.compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An empty description removes a known code and does nothing for an unknown one. A known code
// keeps its position and only takes the new description.
void addTo(QList<TCurrencyEntry>& list, const QString& code, const QString& description)
{
    const qsizetype at = indexOfCode(list, code);
    if (description.isEmpty()) {
        if (at >= 0)
            list.removeAt(at);
    } else if (at >= 0) {
        list[at].description = description;
    } else {
        list.append({code, description});
    }
}

void addRows(QList<TCurrencyEntry>& list, std::span<const TCurrencyCode> rows)
{
    for (const TCurrencyCode& row : rows)
        addTo(list, QString::fromUtf16(row.code), QString::fromUtf16(row.description));
}

}  // namespace

const QList<TCurrencyEntry>& TCurrencyList::GetList()
{
    return ensureList();
}

void TCurrencyList::InitCurrencyList()
{
    auto& list = storage();
    if (!list)
        list.emplace();
    // The leading codes keep their first position when the full table repeats them.
    addRows(*list, leadingCurrencyCodes());
    addRows(*list, allCurrencyCodes());
}

void TCurrencyList::AddCurrency(const QString& currency, const QString& description)
{
    addTo(ensureList(), currency, description);
}

QString TCurrencyList::GetDescription(const QString& currency)
{
    const auto& list = GetList();
    const qsizetype at = indexOfCode(list, currency);
    return at >= 0 ? list[at].description : QString();
}

void resetCurrencyListForTests()
{
    storage().reset();
}

namespace {

// Built at static initialization, so the process-state reset can drop the table and the next use
// rebuilds it.
const platform::ProcessStateReset kStateReset(resetCurrencyListForTests);

}  // namespace
