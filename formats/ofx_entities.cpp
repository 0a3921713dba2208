#include "formats/ofx_entities.h"

#include "model/parse_text.h"
#include "platform/ascii_text.h"

#include <QChar>
#include <QLatin1StringView>

#include <algorithm>
#include <array>

namespace ofxentities {
namespace {

struct NamedEntity {
    QLatin1StringView name;
    char16_t character;
};

constexpr std::array kNamedEntities = {
    NamedEntity{QLatin1StringView("amp"), u'&'},   NamedEntity{QLatin1StringView("lt"), u'<'},
    NamedEntity{QLatin1StringView("gt"), u'>'},    NamedEntity{QLatin1StringView("quot"), u'"'},
    NamedEntity{QLatin1StringView("apos"), u'\''}, NamedEntity{QLatin1StringView("nbsp"), u' '},
};

// The longest text between "&" and ";" that can be an entity: "#x" and eight digits.
constexpr qsizetype kLongestEntity = 10;
constexpr int kMostDigits = 8;
constexpr char32_t kLastCharacter = 0x10FFFF;

// The character a numeric reference names ("39", "x27", "X27"); 0 when it names none.
char32_t referencedCharacter(QStringView reference)
{
    const bool hex = !reference.isEmpty() && (reference[0] == QLatin1Char('x') || reference[0] == QLatin1Char('X'));
    const QStringView digits = hex ? reference.sliced(1) : reference;
    if (digits.isEmpty() || digits.size() > kMostDigits)
        return 0;
    const int base = hex ? 16 : 10;
    char32_t value = 0;
    for (const QChar c : digits) {
        const int digit = platform::asciiDigitValue(c, base);
        if (digit < 0)
            return 0;
        value = value * base + static_cast<char32_t>(digit);
        if (value > kLastCharacter)
            return 0;
    }
    return QChar::isSurrogate(value) ? 0 : value;
}

// Appends the character of the entity whose text between "&" and ";" is given; false,
// appending nothing, when it is none that is decoded.
bool appendEntity(QStringView entity, QString& out)
{
    if (entity.startsWith(QLatin1Char('#'))) {
        const char32_t character = referencedCharacter(entity.sliced(1));
        if (character == 0)
            return false;
        if (parsetext::isControlOrLineBreak(character))
            out += QLatin1Char(' ');
        else
            out += QStringView(QChar::fromUcs4(character));
        return true;
    }
    for (const NamedEntity& named : kNamedEntities) {
        if (platform::equalsIgnoringAsciiCase(entity, named.name)) {
            out += QChar(named.character);
            return true;
        }
    }
    return false;
}

}  // namespace

QString decoded(QStringView text)
{
    const auto ampersand = [&text](qsizetype from) {
        const auto found = std::find(text.begin() + from, text.end(), QLatin1Char('&'));
        return found == text.end() ? qsizetype(-1) : qsizetype(found - text.begin());
    };
    qsizetype at = ampersand(0);
    if (at < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; at >= 0; at = ampersand(from)) {
        out += text.sliced(from, at - from);
        // The ";" that ends an entity is a few characters away, if it is there at all.
        const qsizetype last = qMin(text.size(), at + 2 + kLongestEntity);
        qsizetype semicolon = at + 1;
        while (semicolon < last && text[semicolon] != QLatin1Char(';'))
            ++semicolon;
        if (semicolon < last && semicolon > at + 1 && appendEntity(text.sliced(at + 1, semicolon - at - 1), out)) {
            from = semicolon + 1;
        } else {
            out += QLatin1Char('&');
            from = at + 1;
        }
    }
    out += text.sliced(from);
    return out;
}

}  // namespace ofxentities
