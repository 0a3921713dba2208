#pragma once

// Common ground of the QFX writer tests: clean writer settings, a fixed clock at
// 15 January 2024 13:00 local time with the offset UTC-5, and "." as decimal separator.

#include "fakes/fake_clock.h"
#include "formats/ofx_writer.h"
#include "formats/ofx_writer_settings.h"
#include "platform/clock.h"
#include "platform/regional_settings.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace qfxtest {

inline double januaryFifteenth1pm()
{
    return platform::encodeDate(2024, 1, 15) + 13.0 / 24.0;
}

inline platform::RegionalSettings pointDecimals()
{
    platform::RegionalSettings settings = platform::RegionalSettings::forLocaleName(QStringLiteral("en-US"));
    settings.decimalSeparator = QLatin1Char('.');
    return settings;
}

class WriterTest : public testing::Test {
protected:
    WriterTest() { resetOFXWriterSettingsForTests(); }
    ~WriterTest() override { resetOFXWriterSettingsForTests(); }

    // Selects a QFX target by name through the target list, as the window does.
    static void chooseQFXTarget(const QString& name)
    {
        QStringList targets;
        TOFXWriter::FillQFXVersions(targets);
        TOFXWriter::SetQFXVersion(static_cast<int>(targets.indexOf(name)));
    }

    static void chooseOFXTarget(const QString& name)
    {
        QStringList targets;
        TOFXWriter::FillOFXVersions(targets);
        TOFXWriter::SetOFXVersion(static_cast<int>(targets.indexOf(name)));
    }

    fakes::FakeClock m_clock{januaryFifteenth1pm(), -5 * 60};
    platform::ScopedClock m_clockGuard{m_clock};
    platform::ScopedRegionalSettings m_regional{pointDecimals()};
};

}  // namespace qfxtest
