#pragma once
// Gateway of TERMPOINT: the terminal points of a terminal row, named by a number (a text of at
// most five characters) and a letter; the wires of cables are connected to them (CONN).
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

class TDbTermpointTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    // The most letters a number can have: A to Z.
    static constexpr int MaxLetters = 26;
    // The highest number that fits TERM_NO.
    static constexpr int MaxTermNumber = 99999;

    std::unique_ptr<TDBTermPoint> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDBTermPoint> GetBySeqNo(int ATermSeqNo) const;
    // A wire is connected to the point; true also when the test fails, so that a failing test
    // never lets a connected point be deleted.
    bool InUse(int ATermSeqNo) const;
    bool Exists(int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode) const;
    std::unique_ptr<TDBTermPoint> GetById(int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode) const;
    // Empty texts are written as NULL (number and letter are required).
    int Add(int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode, const QString &ATermNoDesc) const;
    // Number and label; the letter stays.
    int Edit(int ATermSeqNo, const QString &aTermNo, const QString &aTermNoDesc) const;
    bool Delete(int ATermSeqNo) const;
    // The points of a row by number, then letter, both as text (10 before 2).
    TObjList<TDBTermPoint> LoadTableByTermrowSeqNo(int ATermrowSeqNo) const;
    // The points of every row of a tag in one statement, by row, then as LoadTableByTermrowSeqNo.
    TObjList<TDBTermPoint> LoadTableByTagSeqNo(int ATagSeqNo) const;
    // Adds the missing points MinTermNo..MaxTermNo, each with ACount letters from A, in one
    // transaction; existing points stay. Nothing for MaxTermNo < MinTermNo. Refuses (false,
    // logged, nothing written) a negative count or number and more than MaxLetters letters;
    // false also when single points could not be added (the others land; one message says how
    // many failed).
    bool GenTermPoints(int ATermRowSeqNo, int MinTermNo, int MaxTermNo, int ACount) const;

private:
    TObjList<TDBTermPoint> LoadList(const QString &aSql, const QString &aParam, int aKey) const;
    bool PointExists(TQvxSQLQuery &aQuery, int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode) const;
    void InsertPoint(TQvxSQLQuery &aQuery, int ATermRowSeqNo, const QString &ATermNo, const QString &AAlphaCode,
                     const QString &ATermNoDesc) const;
};
