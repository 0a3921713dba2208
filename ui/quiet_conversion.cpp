#include "ui/quiet_conversion.h"

#include "formats/csv_lines.h"
#include "formats/statement_file.h"
#include "platform/prompter.h"
#include "services/app_helpers.h"
#include "ui/command_line.h"
#include "ui/file_problem_text.h"
#include "ui/left_out_message.h"
#include "ui/message_text.h"
#include "ui/quiet_inputs.h"
#include "ui/quiet_texts.h"

int TQuietConversion::run(const TCommandLine& commandLine)
{
    const TCommandLineFiles named = commandLine.filesIn(m_window.profilesFolder());
    if (named.files.isEmpty()) {
        MsgBox(m_window.quietTexts().noStatementNamed, platform::kMbIconError);
        return 1;
    }
    // All or nothing: a script that gets a file must get every statement it named, so each
    // one is checked before the first is read.
    return convertChecked(named.files, named.output, named.profile,
                          TQuietInputs::check(named.files, named.output, named.profile, m_window.profilesFolder(),
                                              m_window.loadProblemTexts(), m_window.quietTexts()));
}

int TQuietConversion::convertChecked(const QStringList& inputs, const QString& outputName, const QString& profile,
                                     const TQuietCheck& checked)
{
    if (!checked.problems.isEmpty()) {
        for (const QString& problem : checked.problems)
            MsgBox(problem, platform::kMbIconError);
        return nothingWritten(outputName);
    }
    // Every named statement goes through the same load path as Browse: the list is cleared
    // once and each file adds its transactions to those of the earlier ones. One that gives
    // nothing does not stop the others from being read, so that each such file is named at
    // once; a reader that fails does.
    m_window.clearList();
    bool eachGave = true;
    const bool readersRan = m_window.readInOneLoad(inputs, [&](const QString& input) {
        const InputRead read = readInput(input, profile, checked.mapping);
        eachGave = eachGave && read == InputRead::Gave;
        return read != InputRead::ReaderFailed;
    });
    if (!readersRan || !eachGave)
        return nothingWritten(outputName);
    m_window.checkAll();
    if (!m_window.hasCheckedTransaction()) {
        MsgBox(fillMessage(m_window.quietTexts().noTransactionsNamed, {outputName}), platform::kMbIconError);
        return 1;
    }
    return writeChecked(outputName);
}

int TQuietConversion::writeChecked(const QString& outputName)
{
    // Transactions without a date or an amount are left out and each is named; the others
    // are written.
    bool anyWritten = false;
    const QList<const TParsedTransaction*> leftOut = m_window.checkedLeftOut(&anyWritten);
    if (!anyWritten) {
        MsgBox(TLeftOutMessage::nothingWritten(leftOut, outputName, m_window.leftOutTexts()), platform::kMbIconError);
        return 1;
    }
    // The output options restored from the settings reach the writer as on Convert.
    if (!m_window.save(outputName))
        return 1;
    if (!leftOut.isEmpty())
        MsgBox(TLeftOutMessage::leftOut(leftOut, outputName, m_window.leftOutTexts()), platform::kMbIconWarning);
    return 0;
}

int TQuietConversion::nothingWritten(const QString& outputName) const
{
    MsgBox(fillMessage(m_window.quietTexts().nothingWritten, {outputName}), platform::kMbIconError);
    return 1;
}

TQuietConversion::InputRead TQuietConversion::readInput(const QString& fileName, const QString& profile,
                                                        const std::optional<TCSVConfig>& mapping)
{
    if (TQuietInputs::isCsvFile(fileName))
        return readCsv(fileName, profile, mapping);
    return readStatement(fileName);
}

TQuietConversion::InputRead TQuietConversion::readStatement(const QString& fileName)
{
    const TLoadProblemTexts& texts = m_window.loadProblemTexts();
    platform::FileProblem problem;
    int strayBytes = 0;
    std::optional<QString> text = TStatementFile::readText(fileName, &problem, &strayBytes);
    // Gone, locked or replaced since the check.
    if (!text) {
        MsgBox(UnreadableText(texts.unreadable, fileName, problem), platform::kMbIconError);
        return InputRead::GaveNothing;
    }
    // The text goes to the reader alone (no one sees the raw view) and is not kept.
    const std::optional<qsizetype> added = m_window.readStatement(*text, fileName);
    text.reset();
    if (!added) {
        // Writing the other files alone would pass off a partial conversion as complete.
        MsgBox(fillMessage(m_window.quietTexts().readerFailed, {fileName}), platform::kMbIconError);
        return InputRead::ReaderFailed;
    }
    // Read all the same: the rest of its text is whole, and the user learns which is not.
    if (strayBytes > 0)
        MsgBox(fillMessage(texts.damagedText, {fileName}), platform::kMbIconWarning);
    // Every statement named was meant to be in the output: one that gives nothing (no
    // statement at all, one cut off before its first transaction, an empty file) stops the
    // conversion as it would alone.
    if (*added == 0) {
        MsgBox(fillMessage(texts.noTransactions, {fileName}), platform::kMbIconError);
        return InputRead::GaveNothing;
    }
    return InputRead::Gave;
}

TQuietConversion::InputRead TQuietConversion::readCsv(const QString& fileName, const QString& profile,
                                                      const std::optional<TCSVConfig>& mapping)
{
    // The CSV road of the window through the profile named, as it was read when the inputs
    // were checked, and through nothing else: a profile that does not fit the export is
    // refused, never replaced by what the layout detection makes of the file, nor by an
    // earlier mapping.
    const QString profileFile = CSVProfilePath(m_window.profilesFolder(), profile);
    if (!mapping) {
        MsgBox(fillMessage(m_window.quietTexts().profileNotRead, {profileFile, fileName}), platform::kMbIconError);
        return InputRead::GaveNothing;
    }
    platform::FileProblem unreadable;
    std::optional<QByteArray> bytes = TStatementFile::readBytes(fileName, &unreadable);
    if (!bytes) {
        MsgBox(UnreadableText(m_window.loadProblemTexts().unreadable, fileName, unreadable),
               platform::kMbIconError);
        return InputRead::GaveNothing;
    }
    const QStringList lines = DecodeCSVFile(*bytes);
    bytes.reset();
    const TQuietCsvRead read = m_window.readCsv(fileName, lines, *mapping);
    const TQuietTexts& texts = m_window.quietTexts();
    QString problem = TQuietMessage::headerProblem(fileName, profileFile, *mapping, read.header, lines, texts);
    if (problem.isEmpty() && read.transactions == 0)
        problem = fillMessage(texts.profileReadsNoRow, {profileFile, fileName});
    if (problem.isEmpty())
        return InputRead::Gave;
    MsgBox(problem, platform::kMbIconError);
    return InputRead::GaveNothing;
}
