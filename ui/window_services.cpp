/*
 * Holds the default service tables, each a function-local static built on the first call and
 * returned by reference, so a member a test replaces stays replaced for every later caller.
 */
#include "ui/window_services.h"

#include "services/self_updater.h"
#include "services/web_requests.h"
#include "ui/about_dialog.h"
#include "ui/combo_history.h"
#include "ui/fi_dir_dialog.h"
#include "ui/first_notice.h"

TWindowServices& windowServices()
{
    // Initializers follow the member order of TWindowServices; the first notice goes through a
    // lambda taking only the main window.
    static TWindowServices services{
        SendInstallNotice,
        CheckUpdates,
        [](QWidget* mainWindow) { TConverterFirstNotice::Show(mainWindow); },
        TfmAbout::ShowForm,
        btLookUpINTUBIDClick,
        AddToComboHistory,
    };
    return services;
}

TSelfInstallServices& selfInstallServices()
{
    static TSelfInstallServices services{TSelfUpdater::CopyMe, TSelfUpdater::StartMe};
    return services;
}
