#pragma once

// Helpers for the zip tests: a scratch folder where archives are made by the real `zip` tool
// and by Python's zipfile module, and small readers of whole entries.

#include "services/zip_archive.h"
#include "services/zip_error.h"
#include "support/whole_files.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ziptest {

class Workspace {
public:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Runs a Python script with the archive path as sys.argv[1]; returns that path.
    QString python(const QString& name, const QString& script) const
    {
        const QString out = path(name);
        run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, out});
        return out;
    }

    // Runs the zip tool in the scratch folder.
    void zip(const QStringList& arguments) const { run(QStringLiteral("/usr/bin/zip"), arguments); }
    // Runs any program in the scratch folder; fails the test when it exits with an error.
    void run(const QString& program, const QStringList& arguments) const;

    // Whole files in the scratch folder, by name.
    void writeFile(const QString& name, const QByteArray& bytes) const { testenv::writeAll(path(name), bytes); }
    QByteArray readFile(const QString& name) const { return testenv::readAll(path(name)); }

private:
    QTemporaryDir m_dir;
};

inline void Workspace::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString()
                                     << process.readAllStandardOutput().toStdString();
}

// Reads a stream to its end in pieces of the given size.
inline QByteArray readToEnd(TStream& stream, qint64 piece = 4096)
{
    QByteArray all;
    QByteArray buffer(piece, '\0');
    for (;;) {
        const qint64 got = stream.Read(buffer.data(), piece);
        if (got == 0)
            return all;
        all.append(buffer.constData(), got);
    }
}

// The data of one entry of an archive held in memory.
inline QByteArray entryData(const QByteArray& archiveBytes, const QString& name)
{
    TBytesStream input(archiveBytes);
    TZipArchive archive;
    archive.OpenArchive(&input);
    std::unique_ptr<TStream> data = archive.OpenFile(name);
    if (!data)
        throw EZipError(QStringLiteral("no entry ") + name);
    return readToEnd(*data);
}

// The text of the EZipError that fn raises, or "" when it raises none.
template <typename Fn>
QString zipErrorOf(Fn&& fn)
{
    try {
        fn();
    } catch (const EZipError& e) {
        return e.text();
    }
    return QString();
}

}  // namespace ziptest
