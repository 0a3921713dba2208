#pragma once

// How the main window answers for its review list to the CSV road (ui/csv_path.h).

#include "ui/csv_path.h"

class TfmMain;

class TfmMainCSVHost final : public TCSVPathHost {
public:
    explicit TfmMainCSVHost(TfmMain& window) : m_window(window) {}

    void ClearListView() override;
    TLoadedTransactions& Transactions() override;
    void UpdateTransactionsView() override;
    int ReviewItemCount() const override;
    void ReverseSignsFrom(int firstRow) override;
    void SetHintAsIs(const QString& text) override;

private:
    TfmMain& m_window;
};
