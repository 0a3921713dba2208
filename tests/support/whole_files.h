#pragma once

// Whole files as tests read and write them: fixtures put in place before a test, and what
// the code under test left behind.

#include <QByteArray>
#include <QString>

namespace testenv {

// The file's bytes; empty when it cannot be opened, which tests also use to see that
// nothing was written under a name.
QByteArray readAll(const QString& path);

// Makes the file hold exactly these bytes, created or emptied first. When it cannot, the
// running test fails with the path, and the answer is false.
bool writeAll(const QString& path, const QByteArray& bytes);

}  // namespace testenv
