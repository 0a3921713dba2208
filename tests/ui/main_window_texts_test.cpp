// The main window's texts: keys of its language-file section, the Language menu built from
// the system's locales, and a change of language that re-translates the window and is stored.

#include "window_test_support.h"

#include "formats/column_captions.h"
#include "formats/csv_lines.h"
#include "platform/user_locale.h"
#include "services/app_helpers.h"
#include "services/language_file.h"
#include "services/my_app.h"
#include "services/storage.h"
#include "services/translator.h"
#include "ui/command_line.h"
#include "ui/csv_path.h"
#include "ui/raw_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <ostream>
#include <string>

namespace {

class WindowTexts : public testing::Test, protected uitest::ProcessState, protected testenv::WindowControls<TfmMain> {
protected:
    WindowTexts()
        : ProcessState(uitest::usSettings()),
          m_locale(QLocale(QLocale::English, QLocale::UnitedStates),
                   {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Austria),
                    QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::Canada)})
    {
        forget();
        InitApplicationIdentity();
        m_window = std::make_unique<TfmMain>();
    }
    ~WindowTexts() override
    {
        m_window.reset();
        forget();
    }
    static void forget()
    {
        const QString folder = GetSpecialFolder(CSIDL_APPDATA);
        QFile::remove(folder + QStringLiteral("/Valdoria/Brenmoor.ini"));
    }

    QList<QAction*> languageItems() const
    {
        QList<QAction*> items;
        for (QAction* item : control<QMenu>("mnLanguage")->actions()) {
            if (item->property("tag").toInt() == 0)
                items.append(item);
        }
        return items;
    }
    QAction* languageItem(const QString& code) const
    {
        for (QAction* item : languageItems()) {
            if (item->data().toString() == code)
                return item;
        }
        return nullptr;
    }

    platform::ScopedUserLocale m_locale;
};

TEST_F(WindowTexts, KeysSetTheirCaptionsAndMessages)
{
    m_window->Translate(10070, QStringLiteral("Kind"));
    EXPECT_EQ(control<QLabel>("laOFXDefaultAccountType")->text(), QStringLiteral("Kind"));
    EXPECT_EQ(TransactionColumnCaptions().field(TransactionField::AccountType), QStringLiteral("Kind"));
    m_window->Translate(10071, QStringLiteral("Routing"));
    EXPECT_EQ(control<QLabel>("laOFXBankID")->text(), QStringLiteral("Routing:"));
    EXPECT_EQ(TransactionColumnCaptions().field(TransactionField::BankId), QStringLiteral("Routing"));
    m_window->Translate(10038, QStringLiteral("Hilfe"));
    EXPECT_EQ(control<QMenu>("mnHelp")->title(), QStringLiteral("Hilfe"));
    EXPECT_EQ(control<QPushButton>("btHint")->text(), QStringLiteral("Hilfe"));
    m_window->Translate(10003, QString());  // an empty text empties the caption
    EXPECT_TRUE(control<QPushButton>("btReadFile")->text().isEmpty());
    m_window->Translate(10411, QStringLiteral("Payees"));
    auto* pages = control<QTabWidget>("pcMain");
    EXPECT_EQ(pages->tabText(pages->indexOf(control<QWidget>("tsPayeeMapping"))), QStringLiteral("Payees"));
    m_window->Translate(10053, QStringLiteral("first"));
    m_window->Translate(10427, QStringLiteral("Reference"));
    EXPECT_EQ(TransactionColumnCaptions().field(TransactionField::UniqueTransactionId), QStringLiteral("Reference"));
    m_window->Translate(10429, QStringLiteral("Teil 2"));
    EXPECT_EQ(TransactionColumnCaptions().splitAmount(1), QStringLiteral("Teil 2"));
    m_window->Translate(9999, QStringLiteral("ignored"));
}

struct CaptionKeyCase {
    quint16 key;
    const char* control;
};

void PrintTo(const CaptionKeyCase& c, std::ostream* os)
{
    *os << c.key << " " << c.control;
}

class CaptionKeys : public WindowTexts, public testing::WithParamInterface<CaptionKeyCase> {
protected:
    QString captionOf(const char* name) const
    {
        const QObject* found = m_window->findChild<QObject*>(QLatin1String(name));
        if (const auto* button = qobject_cast<const QAbstractButton*>(found))
            return button->text();
        if (const auto* label = qobject_cast<const QLabel*>(found))
            return label->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(found))
            return group->title();
        ADD_FAILURE() << "no captioned control " << name;
        return {};
    }
};

// Also the controls of the hidden output panels: a translation must reach them as well.
TEST_P(CaptionKeys, KeySetsTheCaptionAsWritten)
{
    const CaptionKeyCase& c = GetParam();
    const QString text = QStringLiteral("Text %1").arg(c.key);
    m_window->Translate(c.key, text);
    EXPECT_EQ(captionOf(c.control), text);
}

INSTANTIATE_TEST_SUITE_P(OutputPanels, CaptionKeys,
                         testing::Values(CaptionKeyCase{10070, "laOFXDefaultAccountType"},
                                         CaptionKeyCase{10070, "laQIFAccountType"},  // same key, both labels
                                         CaptionKeyCase{10414, "grQIFOutDecimals"},
                                         CaptionKeyCase{10415, "rbQIFOutDot"},
                                         CaptionKeyCase{10416, "rbQIFOutComma"},
                                         CaptionKeyCase{10417, "laQIFAmountFormat"},
                                         CaptionKeyCase{10418, "laQIFSharesFormat"}),
                         [](const testing::TestParamInfo<CaptionKeyCase>& info) {
                             return std::to_string(info.param.key) + "_" + info.param.control;
                         });

TEST_F(WindowTexts, PlaceholderOfAnotherLanguageReplacesTheShownOne)
{
    ASSERT_TRUE(m_window->showsPlaceholder());
    m_window->Translate(10211, QStringLiteral("Dateiname..."));
    EXPECT_EQ(control<QLineEdit>("edFileName")->text(), QStringLiteral("Dateiname..."));
    EXPECT_TRUE(m_window->showsPlaceholder());
}

// A language file with a 50 MB caption (a damaged or hostile file in the user's language
// folder) made the window take gigabytes and crash while painting the file-name box. Only
// the first 2 MB of the file are read, the caption is cut to its limit, and the window
// paints; what lies beyond the read limit is not read at all.
TEST_F(WindowTexts, FiftyMegabyteCaptionIsCutAndTheWindowPaints)
{
    m_window.reset();
    const QString folder = GetSpecialFolder(CSIDL_APPDATA) + QStringLiteral("/Valdoria/Brenmoor/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("en.lng");
    {
        QFile lng(file);
        ASSERT_TRUE(lng.open(QIODevice::WriteOnly));
        lng.write("\xEF\xBB\xBF[TfmMain]\r\n10211 = ");
        const QByteArray megabyte(1024 * 1024, 'x');
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(lng.write(megabyte), megabyte.size());
        lng.write("\r\n10003 = Look\r\n");
    }
    m_window = std::make_unique<TfmMain>();
    auto* box = control<QLineEdit>("edFileName");
    EXPECT_TRUE(m_window->showsPlaceholder());
    EXPECT_EQ(box->text().size(), kCaptionLengthLimit);
    EXPECT_FALSE(box->grab().isNull());  // the box painted with the caption in it
    EXPECT_EQ(control<QPushButton>("btReadFile")->text(), QStringLiteral("Browse"));
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    EXPECT_FALSE(m_window->grab().isNull());
    m_window.reset();
    QFile::remove(file);
}

TEST_F(WindowTexts, LanguageMenuOffersOneItemPerTranslatedLanguage)
{
    m_window->mnLanguageClick();
    QStringList codes;
    for (QAction* item : languageItems())
        codes.append(item->data().toString());
    // German without country (no "de-de" or "de-at" file), English, and English for Canada.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("en-ca")}));
    ASSERT_NE(languageItem(Translator().Language()), nullptr);
    EXPECT_TRUE(languageItem(Translator().Language())->isChecked());
    // A built-in language cannot be submitted.
    EXPECT_FALSE(control<QAction>("Submitselectedtranslation1")->isEnabled());
    // Opening again rebuilds the list instead of adding to it.
    m_window->mnLanguageClick();
    EXPECT_EQ(languageItems().size(), 3);
}

TEST_F(WindowTexts, ChoosingALanguageTranslatesTheWindowAndStoresIt)
{
    m_window->mnLanguageClick();
    QAction* german = languageItem(QStringLiteral("de"));
    ASSERT_NE(german, nullptr);
    german->trigger();
    EXPECT_EQ(control<QPushButton>("btReadFile")->text(), QStringLiteral("Durchsuchen"));
    EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), QStringLiteral("de"));

    // The next start comes up in German.
    m_window.reset();
    m_window = std::make_unique<TfmMain>();
    EXPECT_EQ(Translator().Language(), QStringLiteral("de"));
    EXPECT_EQ(control<QPushButton>("btReadFile")->text(), QStringLiteral("Durchsuchen"));
}

// The review list's column headers and the help panel's hint kept the former language
// until the next start: the header was built once, at the first translation.
TEST_F(WindowTexts, ChosenLanguageReachesColumnHeadersAndHelpHintAtOnce)
{
    const QAbstractItemModel* list = control<QAbstractItemView>("lvImport")->model();
    const auto header = [list](int column, int role = Qt::DisplayRole) {
        return list->headerData(column, Qt::Horizontal, role);
    };
    const auto choose = [this](const char* code) {
        m_window->mnLanguageClick();
        QAction* item = languageItem(QLatin1String(code));
        ASSERT_NE(item, nullptr) << code;
        item->trigger();
    };
    auto* hint = control<QLabel>("laHelpHint");
    ASSERT_EQ(header(0).toString(), QStringLiteral("Row #"));
    ASSERT_EQ(header(2).toString(), QStringLiteral("Amount"));
    m_window->SetHint(QStringLiteral("edOFXBalance"));  // the mouse rests on the end balance
    ASSERT_TRUE(hint->text().startsWith(QStringLiteral("Balance is not important")));

    choose("de");
    EXPECT_EQ(header(0).toString(), QStringLiteral("Zeile Nr."));
    EXPECT_EQ(header(2).toString(), QStringLiteral("Betrag"));
    EXPECT_EQ(header(2, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Der Saldo ist beim Import"))) << hint->text().toStdString();

    m_window->SetHint(QString());  // the mouse on no control: the general hint
    choose("en");
    EXPECT_EQ(header(0).toString(), QStringLiteral("Row #"));
    EXPECT_EQ(header(2).toString(), QStringLiteral("Amount"));
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral("Hover your mouse"))) << hint->text().toStdString();
}

// The help panel shows a CSV load's result in place of the hint: a change of language keeps
// that result, and brings back no hint the mouse rested on before the load.
TEST_F(WindowTexts, LanguageChangeKeepsACsvLoadsResultInTheHelpPanel)
{
    auto* hint = control<QLabel>("laHelpHint");
    m_window->SetHint(QStringLiteral("edOFXBalance"));  // the mouse rests on the end balance
    m_window->rawView()->setLines(
        CSVTextToLines(QStringLiteral("Date,Description,Amount\n01/15/2024,Coffee Shop,-4.50\n01/16/2024,Salary,1000.00\n")));
    const QStringList lines = m_window->csvPath()->RawViewLines();
    ASSERT_EQ(m_window->csvPath()->LoadTransactions(QString(), &lines, QString(), false), 2);
    const QString english = QStringLiteral("The file is loaded and 2 bank and credit card transactions are found.");
    ASSERT_EQ(hint->text(), english);

    m_window->mnLanguageClick();
    QAction* german = languageItem(QStringLiteral("de"));
    ASSERT_NE(german, nullptr);
    german->trigger();
    ASSERT_EQ(control<QPushButton>("btReadFile")->text(), QStringLiteral("Durchsuchen"));
    const QStringList results{english, QStringLiteral("Die Datei wurde geladen. Gefundene Bank- und Kreditkartenbuchungen: 2.")};
    EXPECT_TRUE(results.contains(hint->text())) << hint->text().toStdString();
}

TEST_F(WindowTexts, ChoosingTheCurrentLanguageStoresNothing)
{
    m_window->mnLanguageClick();
    QAction* current = languageItem(Translator().Language());
    ASSERT_NE(current, nullptr);
    current->trigger();
    EXPECT_FALSE(AppStorage().ValueStored(QStringLiteral("language")));
}

}  // namespace

namespace {

TEST_F(WindowTexts, WindowStartingInAnotherLanguageShowsTranslatedColumnHeaders)
{
    m_window->mnLanguageClick();
    QAction* german = languageItem(QStringLiteral("de"));
    ASSERT_NE(german, nullptr);
    german->trigger();

    // A new process starts in German: its header is built from the German captions.
    m_window.reset();
    platform::resetProcessState();
    InitApplicationIdentity();
    m_window = std::make_unique<TfmMain>();
    ASSERT_EQ(Translator().Language(), QStringLiteral("de"));
    auto* list = m_window->findChild<QAbstractItemView*>(QStringLiteral("lvImport"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->columnCount(), 1);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Zeile Nr."));
}

// Under the C locale the window runs on its built-in English texts, yet no item of the
// Language menu used to be ticked.
TEST_F(WindowTexts, BuiltInEnglishTicksEnglishInTheLanguageMenu)
{
    m_window.reset();
    forget();
    platform::resetProcessState();  // a new start, under the C locale below
    InitApplicationIdentity();
    const platform::ScopedUserLocale c(QLocale::c(), {QLocale(QLocale::German, QLocale::Germany),
                                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                                      QLocale(QLocale::English, QLocale::Canada)});
    m_window = std::make_unique<TfmMain>();
    ASSERT_FALSE(Translator().IsTranslationAvailable(Translator().Language()));
    EXPECT_EQ(control<QPushButton>("btReadFile")->text(), QStringLiteral("Browse"));
    m_window->mnLanguageClick();
    QStringList ticked;
    for (QAction* item : languageItems()) {
        if (item->isChecked())
            ticked.append(item->data().toString());
    }
    EXPECT_EQ(ticked, QStringList{QStringLiteral("en")});
    m_window.reset();
}

}  // namespace
