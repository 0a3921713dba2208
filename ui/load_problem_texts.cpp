/*
 * Builds the refusal of a CSV profile whose account type the output cannot write, or nothing when
 * the profile passes.
 */
#include "ui/load_problem_texts.h"

#include "formats/csv_config.h"
#include "ui/message_text.h"

QString ProfileAccountTypeProblem(const QString& Text, const QString& ProfileFile, const QString& Type)
{
    if (Type.isEmpty() || !CSVOutputAccountOFXType(Type).isEmpty())
        return {};
    return fillMessage(Text,
                       {ProfileFile, Type, CSVOutputAccountOFXTypes().join(QStringLiteral(", "))});
}
