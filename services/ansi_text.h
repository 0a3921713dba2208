#pragma once

// Text in the system's ANSI code page, which on this desktop is Windows-1252.

#include <QByteArray>
#include <QString>

QString decodeAnsi(const QByteArray& bytes);
