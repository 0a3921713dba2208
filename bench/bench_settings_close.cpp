// Closing the main window with many payee rules, the one time the program writes all its
// settings: they reach the settings file as one rewrite, so the close stays quick however
// many rules the user keeps. Sizes side by side show how the time grows with the rules;
// the store's list write alone is measured beside it.

#include "services/my_app.h"
#include "services/storage.h"
#include "ui/main_window.h"
#include "ui/window_services.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

QStringList generatedRules(int count)
{
    std::mt19937 random(20240115);
    std::uniform_int_distribution<int> form(0, 3);
    QStringList rules;
    rules.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString payee = QStringLiteral("MERCHANT %1 STORE").arg(i);
        const QString stars[] = {payee, payee + QLatin1Char('*'), QLatin1Char('*') + payee,
                                 QLatin1Char('*') + payee + QLatin1Char('*')};
        rules.append(stars[form(random)] + QStringLiteral("=Merchant %1").arg(i));
    }
    return rules;
}

// The window offscreen, its settings in a temporary folder (each rewrite of the file is
// synced to the disk), and no install notice sent: nothing of the user's is touched. It
// lives for the whole of main, so the application ends before its statics do.
class Environment {
public:
    explicit Environment(int& argc, char** argv)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toLocal8Bit());
        m_application = std::make_unique<QApplication>(argc, argv);
        InitApplicationIdentity();
        windowServices().sendInstallNotice = [](const QString&, const QString&, const QString&) {};
    }
    ~Environment() { resetSettingsStoresForTests(); }

    QString filePath(const QString& name) const { return m_home.filePath(name); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<QApplication> m_application;
};

Environment* g_environment = nullptr;

void CloseWindowWithPayeeRules(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TfmMain window;
    window.setPayeeRules(generatedRules(count));
    // The file already holds the rules, as at every closing after the first.
    window.FormCloseQuery();
    for (auto _ : state)
        window.FormCloseQuery();
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(CloseWindowWithPayeeRules)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

void WritePayeeRuleList(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QStringList rules = generatedRules(count);
    TStorage store;
    store.AssignFile(g_environment->filePath(QStringLiteral("list.ini")));
    for (auto _ : state)
        store.WriteStringList(QStringLiteral("payeemapping"), rules);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(WritePayeeRuleList)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    Environment environment(argc, argv);
    g_environment = &environment;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
