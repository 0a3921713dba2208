/*
 * Builds the list of QIF export target names shown for choosing, and writes each target's position
 * in that list into its global index variable, so a chosen index leads back to the target's date
 * format and account-block rule. FillQIFTargets numbers the targets in the order of kTargets,
 * once, at static start-up; later calls only copy the list out. Until then every index holds 255,
 * which QIFTargetRuleFor answers with null.
 */
#include "formats/qif_targets.h"

#include "platform/process_state.h"

#include <array>
#include <memory>

// 255 marks a target not yet numbered; once the list is built, Quicken 2018 holds 0 and the older
// French Quicken holds 13.
quint8 QIFTargetQuicken2018 = 255;
quint8 QIFTargetQuicken2017 = 255;
quint8 QIFTargetQuicken2015To2016 = 255;
quint8 QIFTargetQuicken2014OrEarlier = 255;
quint8 QIFTargetMSMoney = 255;
quint8 QIFTargetNetSuite = 255;
quint8 QIFTargetMYOB = 255;
quint8 QIFTargetReckon = 255;
quint8 QIFTargetYNAB = 255;
quint8 QIFTargetQuicken2007Mac = 255;
quint8 QIFTargetAccountEdge = 255;
quint8 QIFTargetOldMSMoneyNonUS = 255;
quint8 QIFTargetQuickenFrench2015To2016 = 255;
quint8 QIFTargetQuickenFrenchBefore2015 = 255;

namespace {

constexpr const char* kQuickenDate = "MM/DD'YYYY";

// Index points at the global that receives this rule's list position.
struct TargetEntry {
    QIFTargetRule rule;
    quint8* index;
};

// The targets in list order. Quicken from 2015 on takes an "!Account" block only for
// investment accounts; MYOB, NetSuite, AccountEdge and the non-US MS Money reject "C".
// The older French Quicken gets the "!Account" block like the other older editions.
const std::array kTargets = {
    TargetEntry{{"Quicken 2018 for PC", kQuickenDate, true, QIFAccountBlock::InvestmentOnly}, &QIFTargetQuicken2018},
    TargetEntry{{"Quicken 2017 for PC", kQuickenDate, true, QIFAccountBlock::Always}, &QIFTargetQuicken2017},
    TargetEntry{{"Quicken 2015-16 for PC", kQuickenDate, true, QIFAccountBlock::InvestmentOnly},
                &QIFTargetQuicken2015To2016},
    TargetEntry{{"Quicken 2014 or earlier", kQuickenDate, true, QIFAccountBlock::Always},
                &QIFTargetQuicken2014OrEarlier},
    TargetEntry{{"MS Money or other", nullptr, true, QIFAccountBlock::Never}, &QIFTargetMSMoney},
    TargetEntry{{"NetSuite", "DD/MM/YYYY", false, QIFAccountBlock::Never}, &QIFTargetNetSuite},
    TargetEntry{{"MYOB", "DD/MM/YY", false, QIFAccountBlock::Never}, &QIFTargetMYOB},
    TargetEntry{{"Reckon", "DD/MM/YYYY", true, QIFAccountBlock::Never}, &QIFTargetReckon},
    TargetEntry{{"YNAB", nullptr, true, QIFAccountBlock::Never}, &QIFTargetYNAB},
    TargetEntry{{"Quicken 2007 for Mac", kQuickenDate, true, QIFAccountBlock::Always}, &QIFTargetQuicken2007Mac},
    TargetEntry{{"AccountEdge", "DD/MM/YYYY", false, QIFAccountBlock::Never}, &QIFTargetAccountEdge},
    TargetEntry{{"old MS Money non US", "DD/MM/YYYY", false, QIFAccountBlock::Never}, &QIFTargetOldMSMoneyNonUS},
    TargetEntry{{"Quicken French 2015-16", kQuickenDate, true, QIFAccountBlock::InvestmentOnly},
                &QIFTargetQuickenFrench2015To2016},
    TargetEntry{{"Quicken French before 2015-16", kQuickenDate, true, QIFAccountBlock::Always},
                &QIFTargetQuickenFrenchBefore2015},
};

// Null until FillQIFTargets builds the list, and again after resetQIFTargetsForTests.
std::unique_ptr<QStringList>& targetList()
{
    static std::unique_ptr<QStringList> list;
    return list;
}

// The list exists from start-up on.
[[maybe_unused]] const bool kBuiltAtStartUp = [] {
    FillQIFTargets();
    return true;
}();

}  // namespace

// Only the first call after start-up or a reset builds and numbers the list. Later calls leave the
// indices alone and just copy the list into aList when one is given.
void FillQIFTargets(QStringList* aList)
{
    std::unique_ptr<QStringList>& list = targetList();
    if (!list) {
        list = std::make_unique<QStringList>();
        for (const TargetEntry& entry : kTargets) {
            *entry.index = static_cast<quint8>(list->size());
            list->append(QLatin1String(entry.rule.name));
        }
    }
    if (aList)
        *aList = *list;
}

const QStringList& QIFTargets()
{
    static const QStringList kEmpty;
    const std::unique_ptr<QStringList>& list = targetList();
    // Before the list is built, callers get an empty list rather than a dangling reference.
    return list ? *list : kEmpty;
}

const QIFTargetRule* QIFTargetRuleFor(quint8 QIFTarget)
{
    if (QIFTarget == 255)
        return nullptr;  // also what every index holds before the list is built
    // An index past the last of the 14 entries matches none and gives null.
    for (const TargetEntry& entry : kTargets) {
        if (*entry.index == QIFTarget)
            return &entry.rule;
    }
    return nullptr;
}

void resetQIFTargetsForTests()
{
    targetList().reset();
    for (const TargetEntry& entry : kTargets)
        *entry.index = 255;
}

namespace {

// Back to the state after start-up: the list built anew.
const platform::ProcessStateReset kStateReset([] {
    // Resetting first is needed: FillQIFTargets renumbers only when the list is missing.
    resetQIFTargetsForTests();
    FillQIFTargets();
});

}  // namespace
