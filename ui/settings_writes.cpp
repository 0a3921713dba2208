/*
 * Turns refused settings writes into one message for the user. WriteSettings runs the caller's
 * writes inside a TStorageBatch and commits it. An EIniFileException thrown by the writes or by
 * the commit is caught and shown with refusalText, and the caller gets false. WriteSetting wraps
 * one WriteString in WriteSettings.
 */
#include "ui/settings_writes.h"

#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "services/ini_file.h"
#include "services/storage.h"
#include "ui/file_problem_text.h"
#include "ui/language_texts.h"
#include "ui/message_text.h"

namespace {

constexpr quint16 kUnableToWrite = 10590;
constexpr quint16 kCannotBeRead = 10591;

// "Unable to write to <file> (<reason>). <consequence>"
QString refusalText(const EIniFileException& e, const QString& consequence)
{
    // The texts are looked up on each call, so a language switched since the last refusal is used;
    // the English strings are the fallbacks for keys 10590 and 10591.
    const TLanguageTexts texts(QStringLiteral("TfmMain"), {{kUnableToWrite, "Unable to write to %0:s (%1:s). %2:s"},
                                                           {kCannotBeRead, "it cannot be read: %0:s"}});
    QString reason = SettingsProblemText(e.problem());
    // An unreadable file wraps the reason, e.g. "Permission denied" becomes "it cannot be read:
    // Permission denied".
    if (e.unreadable())
        reason = fillMessage(texts.text(kCannotBeRead), {reason});
    return fillMessage(texts.text(kUnableToWrite), {e.fileName(), reason, consequence});
}

}  // namespace

bool WriteSettings(TStorage& store, const std::function<void(TStorage&)>& writes, const QString& consequence)
{
    try {
        TStorageBatch batch(store);
        writes(store);
        batch.Commit();
        return true;
    } catch (const EIniFileException& e) {
        MsgBox(refusalText(e, consequence), platform::kMbIconWarning);
        return false;
    }
}

bool WriteSetting(TStorage& store, const QString& key, const QString& value, const QString& consequence)
{
    return WriteSettings(store, [&key, &value](TStorage& settings) { settings.WriteString(key, value); }, consequence);
}

QString SettingsProblemText(const platform::FileProblem& problem)
{
    QString text = FileProblemText(problem);
    // The check keeps text[0] from indexing an empty string when FileProblemText has nothing to
    // say.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}
