/*
 * Keeps the single settings object and both target index tables as file-level globals and hands
 * out references to them. The reset function restores all three and is registered through a
 * ProcessStateReset object.
 */
#include "formats/ofx_writer_settings.h"

#include "platform/process_state.h"

namespace {

OFXWriterSettings g_settings;
QFXTargetIndexes g_qfxIndexes;
OFXTargetIndexes g_ofxIndexes;

}  // namespace

OFXWriterSettings& ofxWriterSettings()
{
    return g_settings;
}

QFXTargetIndexes& qfxTargetIndexes()
{
    return g_qfxIndexes;
}

OFXTargetIndexes& ofxTargetIndexes()
{
    return g_ofxIndexes;
}

void resetOFXWriterSettingsForTests()
{
    g_settings = OFXWriterSettings{};
    g_qfxIndexes = QFXTargetIndexes{};
    g_ofxIndexes = OFXTargetIndexes{};
}

namespace {

const platform::ProcessStateReset kStateReset(resetOFXWriterSettingsForTests);

}  // namespace
