#pragma once

// Common ground of the main window tests: a fixed clock (15 January 2024 13:00, UTC-5),
// US regional settings, clean process-wide state, queued answers for the file dialogs and
// message boxes, a recording shell, and the real window created offscreen.

#include "fakes/fake_clock.h"
#include "fakes/fake_file_dialogs.h"
#include "fakes/fake_prompter.h"
#include "fakes/recording_shell.h"
#include "formats/ofx_writer_settings.h"
#include "formats/transaction_view.h"
#include "model/date_helper.h"
#include "model/parsed_account.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/process_state.h"
#include "platform/prompter.h"
#include "platform/regional_settings.h"
#include "platform/scoped_override.h"
#include "platform/shell.h"
#include "support/qstring_printer.h"
#include "support/test_environment.h"
#include "support/whole_files.h"
#include "support/window_controls.h"
#include "ui/main_window.h"
#include "ui/review_list_model.h"
#include "ui/review_sort_proxy.h"
#include "ui/window_services.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace uitest {

inline double januaryFifteenth1pm()
{
    return platform::encodeDate(2024, 1, 15) + 13.0 / 24.0;
}

// Writes a file of that name in the folder and gives its path.
inline QString writeBytes(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    testenv::writeAll(path, bytes);
    return path;
}

inline platform::RegionalSettings usSettings()
{
    return testenv::usRegionalSettings();
}

// Records what the window asks of its neighbours instead of reaching the network or
// opening their dialogs.
struct RecordedServices {
    struct Notice {
        QString url;
        QString appName;
        QString version;
    };
    QList<Notice> installNotices;
    int firstNotices = 0;
    QList<bool> updateChecks;

    platform::ScopedOverride<decltype(TWindowServices::sendInstallNotice)> noticeGuard{
        windowServices().sendInstallNotice,
        [this](const QString& url, const QString& app, const QString& version) {
            installNotices.append({url, app, version});
        }};
    platform::ScopedOverride<decltype(TWindowServices::showFirstNotice)> firstNoticeGuard{
        windowServices().showFirstNotice, [this](QWidget*) { ++firstNotices; }};
    platform::ScopedOverride<decltype(TWindowServices::checkUpdates)> updateGuard{
        windowServices().checkUpdates, [this](bool quiet) { updateChecks.append(quiet); }};
};

// Process-wide state every window test fixes, in the order it must be set up.
class ProcessState {
protected:
    explicit ProcessState(const platform::RegionalSettings& regional)
        : m_regional(regional), m_clockGuard(m_clock), m_prompterGuard(m_prompter), m_shellGuard(m_shell),
          m_dialogGuard(m_dialogs)
    {
        platform::resetProcessState();
    }

    platform::ScopedRegionalSettings m_regional;
    fakes::FakeClock m_clock{januaryFifteenth1pm(), -5 * 60};
    platform::ScopedClock m_clockGuard;
    fakes::FakePrompter m_prompter;
    platform::ScopedPrompter m_prompterGuard;
    fakes::RecordingShell m_shell;
    platform::ScopedShell m_shellGuard;
    fakes::FakeFileDialogs m_dialogs;
    platform::ScopedFileDialogs m_dialogGuard;
    RecordedServices m_services;
};

class WindowTest : public testing::Test, protected ProcessState, protected testenv::WindowControls<TfmMain> {
protected:
    explicit WindowTest(const platform::RegionalSettings& regional = usSettings()) : ProcessState(regional)
    {
        m_window = std::make_unique<TfmMain>();
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            m_window->reviewModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_orderTester = std::make_unique<QAbstractItemModelTester>(
            m_window->reviewOrder(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    ~WindowTest() override
    {
        m_orderTester.reset();
        m_modelTester.reset();
        m_window.reset();
    }

    // Browse with the files chosen in the dialog.
    void browse(const QStringList& files)
    {
        m_dialogs.queueOpen(files);
        control<QPushButton>("btReadFile")->click();
    }

    static int column(const QString& caption)
    {
        return static_cast<int>(TParsedTransactionView::Header().indexOf(caption));
    }
    // Text of a cell in display order, by the caption of its column.
    QString cell(int viewRow, const QString& caption) const
    {
        return m_window->reviewOrder()->index(viewRow, column(caption)).data().toString();
    }
    int rowCount() const { return m_window->reviewOrder()->rowCount(); }

    QTemporaryDir m_folder;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    std::unique_ptr<QAbstractItemModelTester> m_orderTester;
};

}  // namespace uitest
