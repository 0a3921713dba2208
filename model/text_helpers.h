#pragma once

// Small text and number routines shared by the readers, the writer and the dialogs.

#include <QString>

// Every no-break space (U+00A0) becomes a plain blank; nothing else changes.
QString ReplaceNbsp(const QString& text);

// 32-bit FNV-1a of the text's UTF-8 bytes as unsigned decimal ("2166136261" for "").
QString TextHashFNV(const QString& text);

// 64-bit FNV-1a of the text's UTF-8 bytes (14695981039346656037 for "").
quint64 TextHashFNV64(const QString& text);

// The larger of the two; a when they are equal.
int IntMax(int a, int b);

QString IfThenStr(bool Flag, const QString& TrueText, const QString& FalseText);
