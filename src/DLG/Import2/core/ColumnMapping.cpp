/*
 * Pairs the header texts of a sheet with the importer's fields and keeps both sides of each pair
 * in step: a column's Used flag and its field's SheetCol change together in Map and Unmap. Init
 * makes a first guess from the names, after which the pairs can be changed by hand. Callers pass
 * list indexes, while SheetCol holds sheet column numbers, and ColumnOf translates back.
 */
#include "ColumnMapping.h"

#include "DataImporter_Util.h"

#include <algorithm>

void TColumnMapping::Init(const QList<QPair<QString, int>> &aColHeaders, TImportFieldList &aFieldsList, TImportMode aImportMode)
{
    FImportMode = aImportMode;
    FColumns.clear();
    for (const auto &[name, col] : aColHeaders)
        FColumns.append({name, col, false});
    // FFields holds plain pointers into aFieldsList, so that list must outlive the mapping or Init
    // must run again.
    FFields.clear();
    for (const auto &field : aFieldsList) {
        field->IncludeInTemplate = false;
        field->SheetCol = -1;
        FFields.append(field.get());
    }
    // The sort is stable, so fields that tie keep the order of aFieldsList.
    std::stable_sort(FFields.begin(), FFields.end(), [this](const TImportField *aA, const TImportField *aB) {
        if (IsMandatory(*aA) != IsMandatory(*aB))
            return IsMandatory(*aA);
        return aA->CanBeModified && !aB->CanBeModified;
    });
    // The leftmost column wins: of two columns with the same header, the second gets another
    // matching field or stays unmapped.
    for (int c = 0; c < FColumns.size(); ++c)
        for (int f = 0; f < FFields.size() && !FColumns.at(c).Used; ++f)
            if (FFields.at(f)->SheetCol < 0 && TDataImporter_Util::CompareColHeader(FColumns.at(c).ColName, *FFields.at(f)))
                Map(c, f);
}

// With mode unNone no field is mandatory.
bool TColumnMapping::IsMandatory(const TImportField &aField) const
{
    return (aField.MandatoryNew && (FImportMode == unNew || FImportMode == unBoth))
           || (aField.MandatoryUpd && (FImportMode == unUpdate || FImportMode == unBoth));
}

bool TColumnMapping::CheckMandatoryFields() const
{
    return std::none_of(FFields.cbegin(), FFields.cend(), [this](const TImportField *aField) { return IsMandatory(*aField) && aField->SheetCol == -1; });
}

bool TColumnMapping::Map(int aColumn, int aField)
{
    if (aColumn < 0 || aColumn >= FColumns.size() || aField < 0 || aField >= FFields.size())
        return false;
    TColData &column = FColumns[aColumn];
    TImportField &field = *FFields.at(aField);
    if (column.Used || field.SheetCol >= 0)
        return false;
    column.Used = true;
    field.IncludeInTemplate = true;
    field.SheetCol = column.ColNo;
    return true;
}

bool TColumnMapping::Unmap(int aField)
{
    int freed = -1;
    return Unmap(aField, freed);
}

bool TColumnMapping::Unmap(int aField, int &aFreedColumn)
{
    aFreedColumn = -1;
    if (aField < 0 || aField >= FFields.size() || FFields.at(aField)->SheetCol < 0)
        return false;
    TImportField &field = *FFields.at(aField);
    // SheetCol must be read before it is reset. Column number 3 may sit at index 2, and that index
    // is what the caller gets.
    aFreedColumn = ColumnOf(field.SheetCol);
    if (aFreedColumn >= 0)
        FColumns[aFreedColumn].Used = false;
    field.IncludeInTemplate = false;
    field.SheetCol = -1;
    return true;
}

void TColumnMapping::UnmapAll()
{
    for (int f = 0; f < FFields.size(); ++f)
        Unmap(f);
}

int TColumnMapping::ColumnOf(int aSheetCol) const
{
    for (int c = 0; c < FColumns.size(); ++c)
        if (FColumns.at(c).ColNo == aSheetCol)
            return c;
    return -1;
}

QString TColumnMapping::MappedColumnName(int aField) const
{
    // An unmapped field has SheetCol -1, which no 1-based column number equals, so the name is
    // empty.
    const int column = ColumnOf(FFields.at(aField)->SheetCol);
    return column >= 0 ? FColumns.at(column).ColName : QString();
}

QString TColumnMapping::FieldText(int aField, bool aShowUpd, bool aShowUpdNC) const
{
    const TImportField &field = *FFields.at(aField);
    const bool upd = field.CanBeModified && (aShowUpd || (aShowUpdNC && field.dbColumnName == QLatin1String("NCO_DESCRIPTION")));
    return field.DisplayName + (upd ? QStringLiteral(" (upd)") : QString());
}
