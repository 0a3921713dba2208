#pragma once

// What the main window and the program entry ask of neighbouring parts that open a dialog,
// reach the network or replace the executable: the install notice, the update check, the
// self-install copy, the About box, the first-conversion notice, the INTU.BID look-up, the
// recent entries of a combo box and the Excel to IIF conversion.
//
// Each is a replaceable function so tests can record calls instead. The defaults call the
// real parts; where a part is not yet in this tree the default is a stub in
// window_services.cpp marked "Stub until ...".

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QWidget;

struct TWindowServices {
    // First run: tells the maker's server that the program was installed.
    std::function<void(const QString& url, const QString& appName, const QString& version)> sendInstallNotice;
    // Help > "Check For Updates...".
    std::function<void(bool quiet)> checkUpdates;
    // The notice shown at the first idle moment of the first run.
    std::function<void(QWidget* mainWindow)> showFirstNotice;
    // Help > "About".
    std::function<void(const QString& productName, const QString& version, const QString& productURL, int firstYear,
                       QWidget* parent)>
        showAbout;
    // The "Look up" button: a bank ID picked from the directory replaces the box's text.
    std::function<void(QComboBox* edINTUBID)> lookUpINTUBID;
    // The box's text joins the top of its drop-down list.
    std::function<void(QComboBox* combo)> addToComboHistory;
};

// The services in use; a test replaces members with platform::ScopedOverride.
TWindowServices& windowServices();

// The self-install hand-off: copies the running executable over target (keeping the old
// one as "<name>_previous.exe") and starts it.
struct TSelfInstallServices {
    std::function<bool(const QString& source, const QString& target)> copyMe;
    std::function<bool(const QString& location)> startMe;
};
TSelfInstallServices& selfInstallServices();
