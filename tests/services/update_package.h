#pragma once

// Update packages made at test time with the program's own zip writer.

#include "services/zip_archive.h"
#include "services/zip_stream.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace updatetest {

inline QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries)
{
    TBytesStream bytes;
    {
        TZipArchive archive;
        archive.CreateArchive(&bytes);
        for (const auto& [name, data] : entries) {
            std::unique_ptr<TZipOutputStream> out = archive.CreateFile(name);
            out->WriteBuffer(data.constData(), data.size());
            out->Close();
        }
        archive.Close();
    }
    return bytes.Bytes();
}

// The same archive with every recorded CRC-32 off by one bit: local headers and the
// central directory agree with each other, but not with the data.
inline QByteArray withWrongCrc(QByteArray zip)
{
    const auto flip = [&zip](const QByteArray& signature, int crcOffset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4))
            zip[at + crcOffset] = static_cast<char>(zip[at + crcOffset] ^ 0x01);
    };
    flip(QByteArray("PK\x03\x04", 4), 14);
    flip(QByteArray("PK\x01\x02", 4), 16);
    return zip;
}

// The same archive with the entry of that name recorded under another compression method
// (in its local header and its central record alike), one the reader may not know.
inline QByteArray withMethod(QByteArray zip, const QByteArray& name, quint16 method)
{
    const auto patch = [&zip, &name, method](const QByteArray& signature, int methodOffset, int nameLengthOffset,
                                             int nameOffset) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            const auto byte = [&zip, at](int offset) { return static_cast<quint8>(zip[at + offset]); };
            const int nameLength = byte(nameLengthOffset) | (byte(nameLengthOffset + 1) << 8);
            if (zip.mid(at + nameOffset, nameLength) != name)
                continue;
            zip[at + methodOffset] = static_cast<char>(method & 0xFF);
            zip[at + methodOffset + 1] = static_cast<char>(method >> 8);
        }
    };
    patch(QByteArray("PK\x03\x04", 4), 8, 26, 30);
    patch(QByteArray("PK\x01\x02", 4), 10, 28, 46);
    return zip;
}

// Bytes that do not compress, so a package is as large as its program.
inline QByteArray noise(qsizetype size, quint32 seed = 12345)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(seed >> 24);
    }
    return bytes;
}

}  // namespace updatetest
