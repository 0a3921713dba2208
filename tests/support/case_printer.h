#pragma once

// Readable, one-line text for the cases of parameterised tests. A case that GoogleTest cannot
// print is shown as a dump of its bytes, pointers included: the test's name then carries raw
// bytes and changes from build to build. A case struct gets a PrintTo of its own instead:
//
//     void PrintTo(const AmountCase& c, std::ostream* os) { caseprint::fields(os, c.text, c.want); }
//
// which shows {"1,234.56", 1234.56}. Texts are quoted; control characters, invisible marks
// and bytes that are not UTF-8 are escaped, so a case never breaks a line of the test list.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace caseprint {

namespace detail {

inline bool shownAsIs(char32_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return true;
    // Controls, no-break and zero-width spaces, marks of direction, line separators, BOM.
    if (c < 0xA1 || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 || c == 0x2029 || c == 0xFEFF)
        return false;
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

inline void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline void appendCodePoint(std::string& out, char32_t c)
{
    char escape[16];
    switch (c) {
    case U'"':
        out += "\\\"";
        return;
    case U'\\':
        out += "\\\\";
        return;
    case U'\n':
        out += "\\n";
        return;
    case U'\r':
        out += "\\r";
        return;
    case U'\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (shownAsIs(c)) {
        appendUtf8(out, c);
        return;
    }
    std::snprintf(escape, sizeof escape, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
    out += escape;
}

// Length of the well-formed UTF-8 sequence at the start of bytes (0 when there is none).
inline size_t utf8Sequence(std::string_view bytes, char32_t& c)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace detail

// Bytes as quoted text: UTF-8 where they are UTF-8, \xNN for every other byte of 0x80 and up.
inline std::string quoted(std::string_view bytes)
{
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char32_t c = b;
        size_t length = b < 0x80 ? 1 : detail::utf8Sequence(bytes.substr(i), c);
        if (length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(b));
            out += escape;
            length = 1;
        } else {
            detail::appendCodePoint(out, c);
        }
        i += length;
    }
    return out + "\"";
}

// UTF-16 text as quoted text; a lone surrogate shows as \uD800 and the like.
inline std::string quoted(QStringView text)
{
    std::string out = "\"";
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        detail::appendCodePoint(out, c);
    }
    return out + "\"";
}

inline std::string show(const char* text)
{
    return text ? quoted(std::string_view(text)) : std::string("null");
}
inline std::string show(const char16_t* text)
{
    return text ? quoted(QStringView(text)) : std::string("null");
}
inline std::string show(const std::string& text) { return quoted(std::string_view(text)); }
inline std::string show(const QString& text) { return quoted(QStringView(text)); }
inline std::string show(const QByteArray& bytes) { return quoted(std::string_view(bytes.data(), bytes.size())); }
inline std::string show(QChar c) { return quoted(QStringView(&c, 1)); }
inline std::string show(char16_t c) { return quoted(QStringView(&c, 1)); }
inline std::string show(char c) { return quoted(std::string_view(&c, 1)); }
inline std::string show(bool value) { return value ? "true" : "false"; }
inline std::string show(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
inline std::string show(const QStringList& list)
{
    std::string out = "{";
    for (qsizetype i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + show(list[i]);
    return out + "}";
}
template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
std::string show(T value)
{
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else
        return std::to_string(value);
}

template <typename T>
std::string show(const std::vector<T>& list)
{
    std::string out = "{";
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? ", " : "") + show(list[i]);
    return out + "}";
}

// {a, b, c}: the fields that tell one case from another.
template <typename... T>
void fields(std::ostream* os, const T&... values)
{
    std::string out;
    ((out += (out.empty() ? "" : ", ") + show(values)), ...);
    *os << '{' << out << '}';
}

}  // namespace caseprint
