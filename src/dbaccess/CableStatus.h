#pragma once
// The cable status model: 21 codes in a fixed order, their texts, the CABLE columns that hold
// the signature of each signed status, and the priority that gives a cable its main status.
#include <QString>
#include <QStringList>

#include <array>

constexpr int kCableStatusCount = 21;
// The index CableStatusType answers for a code that is none of the 21.
constexpr int kUnknownCableStatus = 255;

enum TCableStatusIndex {
    csCR = 0, csROU, csREL, csPSS, csTSS, csPULL, csTF, csTT, csTFT, csTST, csINST,
    csINST_F, csINST_T, csINST_FT, csAPP, csDEL, csSUS, csSPA, csSPC, csDEF, csPW
};

// The codes by status index.
const QStringList &CableStatusCodes();
// 22 texts: entry 0 "None", entry index + 1 the text of the code at that index.
const QStringList &CableStatusTexts();

// The signature columns of a status index ("ST_ROU" and "ST_ROU_DATE"); empty for the five
// statuses that are never signed (CR, TFT, INST-F, INST-T, INST-FT).
QString StatusSignatureColumn(int aIndex);
QString StatusSignatureDateColumn(int aIndex);
bool StatusHasSignature(int aIndex);

// The main status code that a set of signatures gives (never empty).
QString MainStatusOf(const std::array<bool, kCableStatusCount> &aStatusSet);
// Index of aCode among the 21 codes, exact comparison; kUnknownCableStatus when none.
int CableStatusIndexOf(const QString &aCode);
