#pragma once
// What the list editor and the row editor need to know of each code table, in one place per
// table: caption, columns, the limits of its texts, and the gateway calls that list, read, add,
// change, test and delete its rows. GUI-free: the windows above only show and ask.
#include "DbModify.h"
#include "LookUpDialogType.h"
#include "ObjList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDbObj;

struct TLookUpColumn
{
    QString Title;
    int WidthChars = 0;  // 4 pixels per character
    bool RightAligned = false;
};

// The values of one row as the row editor shows and writes them.
struct TCodeRowValues
{
    QString Code;
    QString Description;
    QString Position;       // location
    int SortOrder = 99;     // segregation
    int CcoSeqNo = -1;      // segregation: its cable code, -1 "Undefined"
    QString WireColor;      // cable-spec wire
};

// The database and what the rows show beside it.
struct TCodeTableContext
{
    TDbObj &Db;
    QString ParentCode;                       // cable-spec wires: the specification's code
    std::function<QString(int)> SpecCode;     // cable types: the code of a specification key
};

struct TCodeTableAccess
{
    TLookUpDialogType Type = ludt_none;
    QString Caption;          // untranslated
    int Width = 400;          // window width in pixels
    QList<TLookUpColumn> Columns;
    bool TranslateTitles = true;
    QString CodeLabel;        // the row editor's label of the code field
    int CodeLength = 255;
    int DescLength = 255;
    // Null for the tables the editor lists without rows or edits elsewhere.
    std::function<TObjList<TBaseDbObject>(const TCodeTableContext &)> Load;
    std::function<QStringList(const TCodeTableContext &, const TBaseDbObject &)> Fields;
    std::function<QString(const TBaseDbObject &)> Code;    // the key Used and Delete take
    std::function<TCodeRowValues(const TBaseDbObject &)> Values;
    std::function<std::unique_ptr<TBaseDbObject>(TDbObj &, const QString &)> Get;
    std::function<bool(TDbObj &, const QString &)> Exists;
    std::function<void(TBaseDbObject &, const TBaseDbObject &)> Assign;  // copies a record of the table
    std::function<int(TDbObj &, const TCodeRowValues &)> Add;
    std::function<int(TDbObj &, const TCodeRowValues &)> Update;
    std::function<QStringList(TDbObj &, const QString &)> UsedIn;  // referring tables
    std::function<bool(TDbObj &, const QString &)> Delete;
};

// The table behind a dialog type; every type has one (types without rows have no Load).
const TCodeTableAccess &CodeTableAccess(TLookUpDialogType aType);

// Whether the types' rows are written by the simple row editor.
bool IsRowEditorType(TLookUpDialogType aType);
