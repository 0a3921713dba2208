#pragma once

// How the main window answers for its load and Convert to the conversion without a window
// (ui/quiet_conversion.h), through the window's public operations. While the conversion
// drives it, the window is kept off the screen: it is never shown, so nothing it does is
// for the eye.

#include "ui/quiet_conversion.h"

class TfmMain;

class TfmMainQuietWindow final : public TQuietWindow {
public:
    explicit TfmMainQuietWindow(TfmMain& window);
    ~TfmMainQuietWindow() override;
    TfmMainQuietWindow(const TfmMainQuietWindow&) = delete;
    TfmMainQuietWindow& operator=(const TfmMainQuietWindow&) = delete;

    QString profilesFolder() const override;
    const TLoadProblemTexts& loadProblemTexts() const override;
    const TLeftOutTexts& leftOutTexts() const override;
    const TQuietTexts& quietTexts() const override;
    void clearList() override;
    bool readInOneLoad(const QStringList& files, const std::function<bool(const QString&)>& read) override;
    std::optional<qsizetype> readStatement(const QString& text, const QString& fileName) override;
    TQuietCsvRead readCsv(const QString& fileName, const QStringList& lines, const TCSVConfig& mapping) override;
    void checkAll() override;
    bool hasCheckedTransaction() const override;
    QList<const TParsedTransaction*> checkedLeftOut(bool* anyWritten) const override;
    bool save(const QString& fileName) override;

private:
    TfmMain& m_window;
    bool m_wasOffScreen;
};
