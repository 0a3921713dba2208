#pragma once

// The review list: one row per loaded transaction with a check box that decides whether
// the row is converted, and the cell texts of the transaction view model. The payee shown
// is the transaction's payee after the user's payee rules.
//
// Filling a row stores the mapped payee on the transaction, which the writer uses; the
// cell texts are written only when the view asks for them, so that a list of a hundred
// thousand rows is built in a moment. The texts of the rows last shown are kept until the
// row is filled again (the sign commands, a change of the payee rules), so a row on screen
// does not change under the user's eyes while a conversion forces the decimal point.
//
// The rows show the loaded transactions (TLoadedTransactions), which own them: the model
// frees none, and its rows go (removeAll) before the loaded transactions are cleared.

#include "model/parser_commons.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <deque>

class TLoadedTransactions;
class TParsedTransaction;

class TReviewListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The transaction of a row, as a TParsedTransaction* (the row's data reference).
    static constexpr int TransactionRole = Qt::UserRole + 1;

    explicit TReviewListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // One checked row for each of the first count loaded transactions (all of them when
    // count is -1) in load order, numbered from 1 (the number is stored as the
    // transaction's Row).
    void rebuild(const TLoadedTransactions& transactions, qsizetype count = -1);
    // Forgets every row without freeing its transaction.
    void removeAll();
    // Fills the rows again from their transactions, keeping order and check states.
    void refillAll();
    void refillRow(int row);
    // The captions changed (a translation): the header takes the new captions and is shown
    // again, the rows are refilled.
    void captionsChanged();

    // The rules take effect at the next fill; they are read once, not for every row.
    void setPayeeRules(const QStringList& rules);
    const QStringList& payeeRules() const { return m_payeeRules.lines(); }

    TParsedTransaction* transactionAt(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    // The text a cell shows.
    QString cellText(int row, int column) const;
    // The text every row shows in one column (for sorting by it), without keeping the
    // texts of the rows not yet shown.
    QStringList columnTexts(int column) const;
    // Whether the caption of the column is one of the right-aligned ones.
    bool isRightAligned(int column) const;

    // How many rows keep their cell texts at most; enough for a screen and the rows the
    // view measures when it fits the columns.
    static constexpr qsizetype kKeptRows = 4096;

private:
    struct Item {
        TParsedTransaction* transaction = nullptr;
        bool checked = true;
        mutable bool cellsKept = false;
        mutable QStringList cells;
    };

    void fill(Item& item);
    void forgetCells();
    void forgetCells(int row);
    const QStringList& cellsOf(int row) const;
    void showColumns();

    QList<Item> m_items;
    TPayeeRules m_payeeRules;
    // Rows whose texts are kept, oldest first; each once, and exactly those whose
    // cellsKept is set.
    mutable std::deque<int> m_keptRows;
    QList<bool> m_rightAligned;
    bool m_columnsShown = false;
};
