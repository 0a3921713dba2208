#pragma once

// Errors raised by the zip archive reader and writer and by the file streams under them.
// Every one carries a plain English text; callers show it or catch the base type.

#include <QString>

#include <stdexcept>

class EZipError : public std::runtime_error {
public:
    explicit EZipError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A short read, a failed write or a failed seek of an underlying stream.
class EStreamError : public EZipError {
public:
    using EZipError::EZipError;
};

// A file that cannot be opened ("Cannot open file %s").
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A file that cannot be created ("Cannot create file %s").
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
