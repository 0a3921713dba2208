/*
 * Keeps the hint texts in one table shared by every call: built-in English at first, with entries
 * the language file can overwrite by key. GetHint maps a control name to an entry through the
 * keyword lists and reads that table, and ShowHintInPanel puts the result into the help panel.
 * HintFilter sits on the application and turns each tooltip event of its window into the name of
 * the control under the mouse, which it hands to its handler instead of showing a tooltip.
 */
#include "ui/hint_helper.h"

#include "model/match_helper.h"
#include "platform/process_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <array>

namespace {

// Built-in English texts, entry by entry; the window's translation replaces them.
const std::array<const char16_t*, THintHelper::kHintCount> kBuiltInHints = {
    u"Use Change +/- to reverse amount signs for whole file. Useful for credit card files with positive amounts for expenses",
    u"Account Type is important as the account type from your file is used to show you existing accounts",
    u"Account ID(#,number) is important for multiple accounts. Use different number for different accounts.",
    u"Account Name on the QIF file must match the account name in the accounting software. Check the tutorial for all details.",
    u"Balance is not important as you are importing transactions, buy you can set it your software uses it.",
    u"Bank ID can be any number, unless you specifically want to set it.",
    u"Branch ID is optional in most cases, and you can set it if needed by your accounting software.",
    u"Currency should USD even for non-USD accounts for QB USA edition. For Canadian and UK editions, currency is not important.",
    u"To set imported transactions as cleared, use the \"Mark transactions as cleared\" checkbox.",
    u"Quickbooks expects MM/DD/YYYY regardless of your systems settings, for other software the format can be changed.",
    u"Quicken expects date format as MM/DD'YYYY, regardless of your system settings, and other software may expect your system date format.",
    u"Check with your accounting software for expected format, in many cases it has to be the system where you import data, expect for Quicken and Quickbooks.",
    u"Unless assigned from your file, references are generated to be unique to guarantee import. When files overlap, try to set the \"Generate the reference from date, amount, payee, check\".",
    u"Some credit card files have expenses as positive amounts. For some cases this can be detected and reversed. Use \"Change +/-\" to make expenses negative.",
    u"When payee or memo is missing, fill payee or memo from each other. This helps as different software may show only payee or memo during import.",
    u"For non-lating characters, use Encoding to save the file in expected codepage.",
    u"CSV files separate fields with coma, semicolon or tab. If the converter does not detect it correctly, set it manually.",
    u"INTU.BID defines bank label shown during import. Keep default value if your bank is not listed.",
    u"Some software does not import long memos, for example, Quicken limits memo to 63 characters.",
    u"Some CSV files have additional info that is skipped. If actual transactions are skipped set \"Parse as is\" checkbox.",
    u"Set \"Open After Save\" to open application handling converted files to start import right after the conversion.",
    u"Accounting software has different expectactions for the same format. Choose correct application before converting.",
    u"Hover your mouse over things that are not clear. Visit Help page to see a brief introduction about how the process works",
};

// entry is an index into the hint table; keywords is the list handed to TMatchHelper::Match.
struct HintKeywords {
    int entry;
    const char16_t* keywords;  // comma text of quoted keywords
};

// Tested in this order; entries 9 and 10 (the Quickbooks and Quicken date formats) are
// kept and translated but no keyword leads to them. "Account#" never matches a control
// name: names lose their "#" before the comparison while the keyword keeps it.
const std::array kKeywordLists = {
    HintKeywords{0, u"\"AmountSign\""},
    HintKeywords{1, u"\"AccountType\""},
    HintKeywords{2, u"\"AccountNumber\",\"Account#\""},
    HintKeywords{3, u"\"AccountName\""},
    HintKeywords{4, u"\"Balance\""},
    HintKeywords{5, u"\"BankID\""},
    HintKeywords{6, u"\"BranchID\""},
    HintKeywords{7, u"\"Currency\""},
    HintKeywords{8, u"\"Cleared\""},
    HintKeywords{11, u"\"DateFormat\""},
    HintKeywords{12, u"\"DeterministicReference\""},
    HintKeywords{13, u"\"DetectCreditCard\""},
    HintKeywords{14, u"\"Duplicate\""},
    HintKeywords{15, u"\"Encoding\""},
    HintKeywords{16, u"\"FieldSeparator\""},
    HintKeywords{17, u"\"INTUBID\""},
    HintKeywords{18, u"\"LimitMemo\""},
    HintKeywords{19, u"\"NoBodyDetection\""},
    HintKeywords{20, u"\"OpenAfter\""},
    HintKeywords{21, u"\"Target\""},
};

// The current texts, one per entry, are read and written by GetHint, HintText, TranslateHint and
// the reset, so a translation is seen by every later lookup. The table is filled from
// kBuiltInHints on the first call only, whichever function makes it.
std::array<QString, THintHelper::kHintCount>& hintTexts()
{
    static std::array<QString, THintHelper::kHintCount> texts = [] {
        std::array<QString, THintHelper::kHintCount> built;
        for (int i = 0; i < THintHelper::kHintCount; ++i)
            built[i] = QString::fromUtf16(kBuiltInHints[i]);
        return built;
    }();
    return texts;
}

// An empty name, which controlName gives when no widget up to the window has a name, means the
// general hint (22). Otherwise the first list that Match accepts wins, so an earlier entry shadows
// a later one that would match too. A name that matches nothing also falls back to 22.
int selectedEntry(const QString& s)
{
    if (s.isEmpty())
        return THintHelper::kGeneralHint;
    for (const HintKeywords& list : kKeywordLists) {
        if (TMatchHelper::Match(s, QString::fromUtf16(list.keywords), false, false))
            return list.entry;
    }
    return THintHelper::kGeneralHint;
}

}  // namespace

THintPackage THintHelper::GetHint(const QString& s, const QString& /*product*/)
{
    THintPackage package;
    const int entry = selectedEntry(s);
    package.Hint = hintTexts()[entry];
    // A language file can set an entry to an empty text; the panel then shows the general hint
    // rather than nothing. ButtonURL is left as constructed, empty.
    if (package.Hint.isEmpty())
        package.Hint = hintTexts()[kGeneralHint];
    return package;
}

QString THintHelper::HintText(int entry)
{
    // Outside 0 to 22 there is no entry, and the caller gets an empty string.
    if (entry < 0 || entry >= kHintCount)
        return QString();
    return hintTexts()[entry];
}

bool THintHelper::TranslateHint(quint16 key, const QString& value)
{
    // The 23 keys run from 10439 to 10461: key 10450 writes entry 11, the date format hint. 10462,
    // where the left-out message keys begin, is refused.
    if (key < kFirstHintKey || key >= kFirstHintKey + kHintCount)
        return false;
    hintTexts()[key - kFirstHintKey] = value;
    return true;
}

void THintHelper::resetHintsForTests()
{
    // Every entry is rewritten, so translations taken earlier, empty ones included, are gone.
    for (int i = 0; i < kHintCount; ++i)
        hintTexts()[i] = QString::fromUtf16(kBuiltInHints[i]);
}

namespace {

const platform::ProcessStateReset kStateReset(THintHelper::resetHintsForTests);

}  // namespace

void ShowHintInPanel(QLabel* laHelpHint, QAbstractButton* btHint, const QString& s, bool AsIs)
{
    // The text is shown without a keyword lookup, and the button is hidden so that the address of
    // an earlier hint is no longer offered.
    if (AsIs) {
        laHelpHint->setText(s);
        btHint->setVisible(false);
        return;
    }
    const THintPackage package = THintHelper::GetHint(s, QApplication::applicationName());
    // Only an empty general hint gets here, since GetHint falls back to it; the panel then keeps
    // its previous text and button.
    if (package.Hint.isEmpty())
        return;
    laHelpHint->setText(package.Hint);
    btHint->setVisible(!package.ButtonURL.isEmpty());
    if (!package.ButtonURL.isEmpty())
        btHint->setToolTip(package.ButtonURL);
}

HintFilter::HintFilter(QWidget* window, Handler onHint)
    : QObject(window), m_window(window), m_onHint(std::move(onHint))
{
    // Tooltip events start at the innermost widget under the mouse and climb to its
    // parents until one takes them, so the application is the one place to catch them
    // before any widget shows its tooltip.
    qApp->installEventFilter(this);
}

HintFilter::~HintFilter()
{
    // When the application object is already gone, there is nothing left to unregister from.
    if (qApp)
        qApp->removeEventFilter(this);
}

QString HintFilter::controlName(const QWidget* widget)
{
    // The climb starts at the widget itself and stops at its window, so a name from another window
    // is never reported; an empty result means no named control.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
        if (w->isWindow())
            break;
    }
    return QString();
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Every other event passes on untouched. So does every tooltip once the window is gone,
    // because m_window is a QPointer and turns null with it.
    if (event->type() != QEvent::ToolTip || !m_window || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Tooltips of other windows, such as a dialog or a drop-down list's open list, keep their
    // normal tooltips.
    if (widget->window() != m_window)
        return false;
    if (m_onHint)
        m_onHint(controlName(widget));
    // Returning true swallows the tooltip even without a handler, so the window never shows one.
    return true;
}

HintFilter* installHintFilter(QWidget* window, HintFilter::Handler onHint)
{
    return new HintFilter(window, std::move(onHint));
}
