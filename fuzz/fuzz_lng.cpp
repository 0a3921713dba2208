// Language files come from the user's folder and from translators: any bytes must parse
// without a crash, and every kept section must hold lines.
#include "services/language_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitLanguageFileLines(bytes);
    const QList<TLanguageSection> sections = ParseLanguageSections(lines);
    quint16 key = 0;
    QString text;
    for (const TLanguageSection& section : sections) {
        if (section.Lines.isEmpty() || FindLanguageSection(sections, section.Name) == nullptr)
            __builtin_trap();
        for (const QString& line : section.Lines) {
            ParseLanguageLine(line, key, text);
            if (text.size() > line.size())
                __builtin_trap();
        }
    }
    return 0;
}
