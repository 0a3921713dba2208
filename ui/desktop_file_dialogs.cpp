/*
 * Shows Qt file dialogs for open and save requests, first turning the request's classic
 * "description|pattern" filter into Qt's name-filter form. qtNameFilters splits that filter into
 * description and pattern pairs, drops a description's own "(patterns)" suffix and lists each
 * pattern in its given, lower and upper case. desktopFileDialogs keeps one dialog object for the
 * whole run, and activeFileDialogs passes it to platform::installedOr, whose result is the chooser
 * that callers get.
 */
#include "ui/desktop_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace {

QStringList dialogPatterns(const QString& patternText)
{
    QStringList patterns;
    // Example: "*.csv; *.TXT" gives "*.csv *.CSV *.TXT *.txt", because a variant already in the
    // list is not added again.
    for (const QString& raw : patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = raw.trimmed();
        // Both all-files forms collapse into the single "*" pattern, since case variants of it
        // would change nothing.
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            patterns.append(QStringLiteral("*"));
            continue;
        }
        for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
            if (!patterns.contains(variant))
                patterns.append(variant);
        }
    }
    return patterns;
}

QString withoutPatternSuffix(const QString& description, const QString& patternText)
{
    // "All Files (*.*)" already names its pattern; do not show it twice.
    const QString suffix = QStringLiteral("(%1)").arg(patternText);
    // Example: description "Text (*.txt)" with patterns "*.txt" becomes "Text", which
    // qtNameFilters then returns as "Text (*.txt *.TXT)"; the match ignores case.
    if (description.endsWith(suffix, Qt::CaseInsensitive))
        return description.left(description.size() - suffix.size()).trimmed();
    return description.trimmed();
}

class DesktopFileDialogs final : public platform::FileDialogs {
public:
    QStringList openFiles(const platform::OpenFilesRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // The joined filter is split again on ";;", so each description becomes one entry in the
        // dialog's filter list.
        dialog.setNameFilters(qtNameFilters(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
        dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles();
    }

    QString saveFile(const platform::SaveFileRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(qtNameFilters(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
        dialog.setDefaultSuffix(request.defaultExtension);
        // The option is the inverse of overwritePrompt: a request that asks for the prompt leaves
        // Qt's overwrite confirmation on.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        // A cancelled dialog, or one that returns no file, yields an empty string.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

}  // namespace

QString qtNameFilters(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken in pairs: a trailing description without a pattern is dropped, and a filter
    // with no "|" gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = withoutPatternSuffix(parts[i], parts[i + 1]);
        entries.append(QStringLiteral("%1 (%2)").arg(description, dialogPatterns(parts[i + 1]).join(QLatin1Char(' '))));
    }
    return entries.join(QStringLiteral(";;"));
}

platform::FileDialogs& desktopFileDialogs()
{
    static DesktopFileDialogs dialogs;
    return dialogs;
}

platform::FileDialogs& activeFileDialogs()
{
    return platform::installedOr(desktopFileDialogs());
}
