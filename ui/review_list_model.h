#pragma once

// The review list: one row per loaded transaction with a check box that decides whether
// the row is converted, and the cell texts of the transaction view model. The payee shown
// is the transaction's payee after the user's payee rules.
//
// Rows keep the texts they were filled with until they are filled again, as the sign
// commands and a change of the payee rules do; filling a row also stores the mapped payee
// on the transaction, which the writer uses.
//
// The model does not free transactions: the window's transaction list holds every
// transaction delivered since the last clear and frees them all (see TfmMain::ClearListView).

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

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

    // One checked row per transaction in list order, numbered from 1 (the number is stored
    // as the transaction's Row).
    void rebuild(const QList<TParsedTransaction*>& transactions);
    // Forgets every row without freeing its transaction.
    void removeAll();
    // Fills the rows again from their transactions, keeping order and check states.
    void refillAll();
    void refillRow(int row);
    // The captions changed (a translation): the header is shown again, the rows refilled.
    void captionsChanged();

    void setPayeeRules(const QStringList& rules) { m_payeeRules = rules; }
    const QStringList& payeeRules() const { return m_payeeRules; }

    TParsedTransaction* transactionAt(int row) const;
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    QString cellText(int row, int column) const;
    // Whether the caption of the column is one of the right-aligned ones.
    bool isRightAligned(int column) const;

private:
    struct Item {
        TParsedTransaction* transaction = nullptr;
        bool checked = true;
        QStringList cells;
    };

    void fill(Item& item) const;
    void showColumns();

    QList<Item> m_items;
    QStringList m_payeeRules;
    QList<bool> m_rightAligned;
    bool m_columnsShown = false;
};
