#pragma once

// What an OFX file's header says about its own bytes, read before they are decoded.
//
// OFX 1 (SGML) files begin with a block of "KEY:VALUE" lines ("OFXHEADER:100",
// "ENCODING:USASCII", "CHARSET:1251", ...) that a blank line ends: ENCODING UTF-8 (or
// UNICODE, its OFX 1.0 name) says UTF-8, whatever CHARSET says; otherwise CHARSET names
// the code page ("1251", "ISO-8859-1", "SHIFT_JIS"; "NONE" names none). OFX 2 (XML) files
// begin with an XML declaration whose encoding names it (<?xml version="1.0"
// encoding="windows-1251"?>); one without an encoding is UTF-8, as XML has it. Either is
// plain ASCII in every code page it may name, so it is read from the bytes as they stand.
//
// What it tolerates: a byte-order mark and blank lines before the header, blanks around
// keys, values and the "=" of the declaration, keys in any letter case, either quote around
// the encoding, CR LF, LF or CR line ends. A header that does not begin the file (a
// statement's text quoted in a QIF memo) declares nothing.

#include <QByteArray>

namespace ofxheader {

// The code page the header at the start of the bytes declares (platform::codePageNamed of
// its name; platform::kCodePageUtf8 for UTF-8), or 0 when they begin with no OFX header or
// it names no code page that is decoded here.
int declaredCodePage(const QByteArray& bytes);

}  // namespace ofxheader
