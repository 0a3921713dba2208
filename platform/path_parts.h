#pragma once

// A path taken apart the one way the program takes every path apart: the folder is
// everything up to and with the last "/", the file name everything after it, and the
// extension the file name's part from its last "." on.
//
// So a dot in a folder's name is no extension ("/data.v2/statement" has none), a name that
// begins with its only dot is all extension (".qfx"), and a name that ends in a dot has the
// extension "." (and so none that a reader or a check takes). Only "/" separates: a "\" is
// part of a name here, as it is on this system.

#include <QString>

namespace platform {

// Everything up to and with the last "/"; empty when the path has none.
QString folderOf(const QString& path);
// Everything after the last "/"; the whole path when it has none.
QString fileNameOf(const QString& path);
// The file name's part from its last "." on, dot included, with A to Z lower-cased
// (".qfx" for "Statement.QFX"); empty when the file name has no dot. Extensions are
// compared with ASCII texts only, so no other letter changes its case.
QString lowerExtension(const QString& path);
// The path without the file name's extension: "/tmp/out" for "/tmp/out.txt" and for
// "/tmp/out.", the path itself when its file name has no dot.
QString withoutExtension(const QString& path);

}  // namespace platform
