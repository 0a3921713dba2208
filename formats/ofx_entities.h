#pragma once

// The character entities in the names and memos of OFX files. SGML and XML files alike
// escape "&", "<" and ">" as "&amp;", "&lt;" and "&gt;"; banks also write "&apos;"
// (C.P.A.M. D&apos;EVRY in a French bank's memo), "&quot;", "&nbsp;" and numeric
// references ("N&#39;s", "&#x27;"), in any letter case.

#include <QString>
#include <QStringView>

namespace ofxentities {

// The text with each entity replaced once, left to right ("&amp;lt;" gives "&lt;"): the
// five of XML, "&nbsp;" as a blank, and numeric references in decimal or hexadecimal, a
// control character among them as a blank. An entity of another name, a reference to no
// character (a surrogate, past U+10FFFF, 0) and an "&" without its ";" stay as written.
QString decoded(QStringView text);

}  // namespace ofxentities
