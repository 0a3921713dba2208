#pragma once

// A small window that shows which folder a file search is in and lets the user stop it.

#include "services/translatable.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TfmFileSearchProgress final : public QDialog, public ITranslatable {
    Q_OBJECT
public:
    explicit TfmFileSearchProgress(QWidget* parent = nullptr);

    // Shows the folder and lets pending events run, so the window repaints and "Stop" works.
    void SetEnteredDirectory(const QString& folder);
    void SetLookingFor(const QString& fileName);

    bool Stopped = false;

    void Translate(quint16 iKey, const QString& value) override;
    QString GetTranslateSectionName() const override { return QStringLiteral("TfmFileSearchProgress"); }
    void PostTranslate() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    QLabel* m_lookingFor = nullptr;
    QLabel* m_enteredDirectory = nullptr;
    QPushButton* m_stop = nullptr;
};
