#include "ui/window_services.h"

#include <QLabel>

namespace {

// Stub until the web requests land: the notice is not sent.
void sendInstallNoticeStub(const QString&, const QString&, const QString&) {}

// Stub until the update check lands.
void checkUpdatesStub(bool) {}

// Stub until the first-conversion notice lands.
void showFirstNoticeStub(QWidget*) {}

// Stub until the About box lands.
void showAboutStub(const QString&, const QString&, const QString&, int, QWidget*) {}

// Stub until the bank ID look-up dialog lands: the box keeps its text.
void lookUpINTUBIDStub(QComboBox*) {}

// Stub until the recent-entries list lands: the drop-down is left as it is.
void addToComboHistoryStub(QComboBox*) {}

// Stub until the context hints land: the hint keys are taken and change nothing.
constexpr quint16 kFirstHintKey = 10439;
constexpr quint16 kLastHintKey = 10461;
bool translateHintStub(quint16 key, const QString&)
{
    return key >= kFirstHintKey && key <= kLastHintKey;
}

// Stub until the context hints land: the help panel stays empty.
void showHintStub(QLabel* laHelpHint, QAbstractButton*, const QString&)
{
    if (laHelpHint)
        laHelpHint->clear();
}

// Stub until the translation editor lands.
void editTranslationStub(QWidget*) {}
void submitTranslationStub(QWidget*) {}

// Stub until the Excel to IIF conversion lands.
void convertExcelToIIFStub(QWidget*) {}

// Stub until the self-updater lands: nothing is copied, so the start goes on normally.
bool copyMeStub(const QString&, const QString&)
{
    return false;
}
bool startMeStub(const QString&)
{
    return false;
}

}  // namespace

TWindowServices& windowServices()
{
    static TWindowServices services{
        sendInstallNoticeStub, checkUpdatesStub,      showFirstNoticeStub, showAboutStub,
        lookUpINTUBIDStub,     addToComboHistoryStub, translateHintStub,   showHintStub,
        editTranslationStub,   submitTranslationStub, convertExcelToIIFStub,
    };
    return services;
}

TSelfInstallServices& selfInstallServices()
{
    static TSelfInstallServices services{copyMeStub, startMeStub};
    return services;
}
