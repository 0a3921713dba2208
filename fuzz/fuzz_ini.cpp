// Settings files may be edited by hand or left by other programs: any bytes must parse, a
// rewrite must be stable, and a value written must read back whatever the file held.
#include "services/ini_document.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument document = IniDocument::parse(bytes);
    const QByteArray once = document.toBytes();
    check(IniDocument::parse(once).toBytes() == once);

    // The first 40 bytes become a value; the names are the store's own.
    QString value = QString::fromUtf8(bytes.left(40));
    document.value(QStringLiteral("main"), QStringLiteral("k"));
    document.setValue(QStringLiteral("main"), QStringLiteral("k"), value);
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    IniDocument reread = IniDocument::parse(document.toBytes());
    check(reread.value(QStringLiteral("main"), QStringLiteral("k")) == value);
    check(reread.sectionHasKeys(QStringLiteral("main")));
    check(reread.sectionValues(QStringLiteral("main")).value(QStringLiteral("k")) == value);

    // A list written in one pass leaves the bytes of erasing its section and setting each
    // item in turn, whatever sections the file held.
    const QString list = QStringLiteral("main_list");
    const QStringList items{QStringLiteral("a"), value, QString()};
    IniDocument onePass = IniDocument::parse(bytes);
    onePass.replaceListSection(list, items);
    IniDocument stepwise = IniDocument::parse(bytes);
    if (stepwise.sectionHasKeys(list))
        stepwise.removeSection(list);
    for (qsizetype i = 0; i < items.size(); ++i)
        stepwise.setValue(list, QString::number(i), items[i]);
    check(onePass.toBytes() == stepwise.toBytes());

    reread.removeKey(QStringLiteral("main"), QStringLiteral("k"));
    reread.removeSection(QStringLiteral("main_list"));
    check(!reread.sectionHasKeys(QStringLiteral("main_list")));
    return 0;
}
