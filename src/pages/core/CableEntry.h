#pragma once
// The values a person typed on the cable page, read into the cable record and checked in the
// page's order before anything is written. A text that is no number reaches the record as the
// converter's "not a number" mark, which every check below refuses, so it is never stored.
#include "UserInterface.h"

#include <QString>

#include <optional>

class TDbCableTag;

// The texts of the page's numeric fields, as typed.
struct TCableNumberTexts
{
    QString FromTaraLen, ToTaraLen, MaxLen, EstimatedLen, PulledLen, InstalledLen;
    QString CurrCorrFactor, PowerFactor, StartPowerFactor, Voltage, Current, StartCurrentFactor;
    QString MaxVd, MaxStartVd, CalcVdNormal, CalcVdStart;
};

struct TCableRefusal
{
    // The message is Text, translated by the page, and Field appended as it stands.
    QString Text;
    QString Field;
    TMsgKind Kind = TMsgKind::Information;
    // The field the page gives the focus to (only the correction factor asks for it).
    bool FocusCorrectionFactor = false;
};

class TCableEntry
{
public:
    // Converts the texts into the record's fields (a maximum drop is the text before "%").
    static void ReadNumbers(const TCableNumberTexts &aTexts, TDbCableTag &aCable);
    // The first refused value; aFromNodeUnknown/aToNodeUnknown when a node name was given that
    // names no node.
    static std::optional<TCableRefusal> Validate(const TDbCableTag &aCable, bool aFromNodeUnknown,
                                                 bool aToNodeUnknown);
    // The text before the first "%", as a number.
    static double PercentValue(const QString &aText);
};
