#pragma once

// Chooses the statement reader by the extension of the file's own name.

#include "model/import_callbacks.h"

#include <QString>
#include <QStringList>

// Runs the reader that the upper-case extension (without its dot) selects and returns its
// result: the OFX reader for exactly "OFX", "QFX", "OFC", "QBO" and "ASO" (with the load and
// item callbacks only), the QIF reader for "QIF" and "QMTF". Any other extension, or none:
// 0, and no callback is called. The QIF reader may change list in place.
int ParseStringsByExtension(QStringList& list, const QString& filename, const TLoadCallback& LoadCallback,
                            const TImportItemCallback& ViewCallback,
                            const TImportCategoryItemCallback& ViewCategoryCallback,
                            const TImportMemorizedItemCallback& ViewMemorizedCallback,
                            const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                            const QString& aCurrency);

// The same for the whole text of a file: the readers read its lines without a list of them.
int ParseTextByExtension(const QString& text, const QString& filename, const TLoadCallback& LoadCallback,
                         const TImportItemCallback& ViewCallback,
                         const TImportCategoryItemCallback& ViewCategoryCallback,
                         const TImportMemorizedItemCallback& ViewMemorizedCallback,
                         const TImportResetCallback& ResetCallback, const QString& aDateFormat,
                         const QString& aCurrency);

// The extension that selects the reader: the part of the file's own name (not of its
// folders) after its last ".", upper-cased; empty when the name has no dot.
QString readerExtension(const QString& filename);
