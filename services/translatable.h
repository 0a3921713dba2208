#pragma once

// A window whose texts come from a language file: it names its section and takes each
// numbered key of that section with its text.

#include <QString>
#include <QtGlobal>

class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    // Sets the caption or message that the key stands for; unknown keys are ignored.
    virtual void Translate(quint16 iKey, const QString& value) = 0;
    virtual QString GetTranslateSectionName() const = 0;
    // Called once after all keys of one translation, also when there were none.
    virtual void PostTranslate() = 0;
};
