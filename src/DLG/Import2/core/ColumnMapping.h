#pragma once
// Which sheet column feeds which import field: the columns of the sheet's header row, the
// fields in the order the mapping view shows them (mandatory for the mode first, then those
// that may change), and the mapping itself, written straight into the fields (IncludeInTemplate
// = mapped, SheetCol = the column, -1 unmapped) where the importer reads it.
#include "ImportField.h"
#include "ImportTypes.h"

#include <QList>
#include <QPair>
#include <QString>

struct TColData
{
    QString ColName;
    int ColNo = 0; // 1-based sheet column
    bool Used = false;
};

class TColumnMapping
{
public:
    // Takes the header texts with their column numbers and the importer's fields (not owned),
    // sorts the fields and maps each column to the first free field it matches.
    void Init(const QList<QPair<QString, int>> &aColHeaders, TImportFieldList &aFieldsList, TImportMode aImportMode);

    bool IsMandatory(const TImportField &aField) const;
    // False while a field mandatory for the mode has no column.
    bool CheckMandatoryFields() const;

    // Each does nothing (and answers false) unless the column is free and the field has none,
    // or the field has a column to give back.
    bool Map(int aColumn, int aField); // indexes into Columns() and Fields()
    bool Unmap(int aField);            // the freed column's index in aFreedColumn
    bool Unmap(int aField, int &aFreedColumn);
    void UnmapAll();

    const QList<TColData> &Columns() const { return FColumns; }
    const QList<TImportField *> &Fields() const { return FFields; }
    QString MappedColumnName(int aField) const;
    // The field's display name, + " (upd)" when it may change and aShowUpd is set, or
    // aShowUpdNC is set and it is the node connection's description.
    QString FieldText(int aField, bool aShowUpd, bool aShowUpdNC) const;

private:
    int ColumnOf(int aSheetCol) const;

    QList<TColData> FColumns;
    QList<TImportField *> FFields;
    TImportMode FImportMode = unNone;
};
