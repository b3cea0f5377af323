#pragma once
// What the equipment page writes, each user action in one transaction: the equipment's values,
// its delete with its terminal rows and points, a new terminal row with its points, a changed
// row or point id, and the delete of rows or points. Answers empty on success, else the message
// to show; nothing is written when a check or a statement fails.
#include "DbTypesUnit.h"

#include <QSqlDatabase>
#include <QString>

class TDbModify;
class TDbObj;
class TTag;

// The longest equipment name (TAG_NO) and terminal row id or point number accepted.
inline constexpr int MaxTagTextLength = 50;

class TEquipmentWriter
{
public:
    // A free name (no TAG row of any category has it) and every code written, or nothing. Only
    // while the row still carries aLoaded, the stamp the page loaded it with: a change by
    // someone else since is refused naming who and when.
    static QString Save(TDbObj &aDb, int aTagSeqNo, const TTagNewData &aData, TDbModify aLoaded);
    // Why aName cannot name a copy (empty, too long, or any TAG row's name); empty when it can.
    static QString CheckCopyName(const QSqlDatabase &aCon, const QString &aName);
    // Inserts aTag as a new TAG row (terminal rows and document links are not copied) and takes its key.
    static QString Copy(const QSqlDatabase &aCon, TTag &aTag);
    // Refused while a cable ends at the equipment or one of its points carries a connection.
    static QString Delete(const QSqlDatabase &aCon, int aTagSeqNo);
    // Row aName (upper-cased) with the points aStart .. aStart + aCount - 1, alpha code "A".
    static QString AddTermRow(TDbObj &aDb, int aTagSeqNo, const QString &aName, const QString &aStart,
                              const QString &aCount);
    // The points aStart .. aStart + aCount - 1 of a row, alpha code "A"; with aAtEnd aStart is
    // ignored and the points follow the row's highest number (from 1 on an empty row). Refused
    // whole, naming the first, when one of them exists already.
    static QString AddTermPoints(TDbObj &aDb, int aTermRowSeqNo, bool aAtEnd, const QString &aStart,
                                 const QString &aCount);
    // A copy of a row with its points on the equipment, its id counted up until it is free.
    static QString PasteTermRow(TDbObj &aDb, int aTermRowSeqNo, int aTagSeqNo);
    // The new id may be neither empty nor another row's of the same equipment.
    static QString EditTermRow(TDbObj &aDb, int aTermRowSeqNo, const QString &aId, const QString &aDescription);
    // The new number may be neither empty nor another point's of the same row and alpha code.
    static QString EditTermPoint(TDbObj &aDb, int aTermSeqNo, const QString &aTermNo, const QString &aDescription);
    // Every row of the equipment (aTermRowSeqNo and aTermSeqNo 0), one row (aTermSeqNo 0) or
    // one point, with their points; refused when a point carries a connection.
    static QString DeleteTerminals(const QSqlDatabase &aCon, int aTagSeqNo, int aTermRowSeqNo, int aTermSeqNo);
};
