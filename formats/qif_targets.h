#pragma once

// The programs a QIF file can be written for. Each wants its own date order, and some
// reject the cleared mark or need an "!Account" block ahead of the records. A target is
// passed to the writer as its position in the list (a byte), which the writer compares
// with the index variables below.

#include <QString>
#include <QStringList>
#include <QtGlobal>

// When the writer adds an "!Account" block ahead of an account's records.
enum class QIFAccountBlock : quint8 { Never, InvestmentOnly, Always };

struct QIFTargetRule {
    const char* name;
    const char* dateFormat;  // nullptr: the writer's date format
    bool writesCleared;      // false: no "C" line
    QIFAccountBlock accountBlock;
};

// Builds the list and sets the index variables when the list does not exist yet; when
// aList is given, its content is replaced by the target names in list order. The list is
// built when the program starts.
void FillQIFTargets(QStringList* aList = nullptr);
// The target names in list order (empty until built).
const QStringList& QIFTargets();
// The rule of the target at that index; none for an index no target holds.
const QIFTargetRule* QIFTargetRuleFor(quint8 QIFTarget);

// Index of each target in the list; 255 until FillQIFTargets has built it.
extern quint8 QIFTargetQuicken2018;
extern quint8 QIFTargetQuicken2017;
extern quint8 QIFTargetQuicken2015To2016;
extern quint8 QIFTargetQuicken2014OrEarlier;
extern quint8 QIFTargetMSMoney;
extern quint8 QIFTargetNetSuite;
extern quint8 QIFTargetMYOB;
extern quint8 QIFTargetReckon;
extern quint8 QIFTargetYNAB;
extern quint8 QIFTargetQuicken2007Mac;
extern quint8 QIFTargetAccountEdge;
extern quint8 QIFTargetOldMSMoneyNonUS;
extern quint8 QIFTargetQuickenFrench2015To2016;
extern quint8 QIFTargetQuickenFrenchBefore2015;

// Frees the list and puts every index variable back to 255, as before start-up.
void resetQIFTargetsForTests();
