/*
 * Reads an export in which one cable can span several rows, gathers the rows into cables and
 * writes what the project lacks. Workbook and XML input both end in AddExportRow, which starts a
 * cable or extends the last one; CheckCableData judges a new cable at once, filling the preview
 * lists and setting the import flags. Import then writes codes, equipment, terminals and cables in
 * that order, because later steps use names or keys that earlier ones wrote. Keys of new equipment
 * travel through FExisting.
 */
#include "PlandorImport.h"

#include "BatchInsert.h"
#include "Cable.h"
#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "ExcelIOdb.h"
#include "ImportSheetCells.h"
#include "ImportTransaction.h"
#include "Location.h"
#include "PlandorXmlPacket.h"
#include "Segregation.h"
#include "UserInterface.h"

#include <QFileInfo>

namespace {
// Positions in a row's value list, counted from 0, so sheet column 1 is vName. Both kinds of input
// are read by them.
enum TValue { vName, vFrom, vTo, vType, vFromLocation, vToLocation, vLength, vSegregation, vFromTerm, vToTerm };

QString Refusal(const QString &aName, const char *aWhy)
{
    return aName + QStringLiteral(", cannot be imported. ") + QLatin1String(aWhy);
}
} // namespace

TPlandorImport::TPlandorImport(const QSqlDatabase &aCon) : FCon(aCon), FExisting(aCon) {}

// Searches from the end and stops at the first '/' or '.' it meets. "A1/K3.X1" gives A1/K3 and X1,
// "K3.X1.2" gives K3.X1 and 2, and "A.1/K3" stays whole with an empty term row because its point
// lies before the slash.
void TPlandorImport::SplitEquipmentReference(const QString &aReference, QString &aEquipment, QString &aTermRow)
{
    aEquipment = aReference;
    aTermRow.clear();
    for (qsizetype i = aReference.size() - 1; i >= 0; --i) {
        if (aReference.at(i) == u'/')
            return;
        if (aReference.at(i) == u'.') {
            aEquipment = aReference.left(i);
            aTermRow = aReference.mid(i + 1);
            return;
        }
    }
}

void TPlandorImport::ReadFile(const QString &aFileName)
{
    // A file with another extension is passed over without an error and adds no cables.
    const QString extension = QFileInfo(aFileName).suffix().toUpper();
    if (extension == u"XML")
        TPlandorXmlPacket::Read(aFileName, [this](const QStringList &aValues) { AddExportRow(aValues); });
    else if (extension == u"XLS" || extension == u"XLSX")
        ReadWorkbook(aFileName);
}

void TPlandorImport::ReadWorkbook(const QString &aFileName)
{
    const TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    if (book.sheetCount() < 1)
        return;
    const TWorksheet &sheet = book.sheet(1);
    // A further row of a cable must repeat its name, since the first empty cell in column 1 ends
    // the reading.
    const int last = TImportSheetCells::LastRowBeforeEmpty(sheet, 2, 1);
    for (int row = 2; row <= last; ++row) {
        QStringList values;
        for (int col = 1; col <= TPlandorXmlPacket::FieldCount; ++col)
            values << TImportSheetCells::Text(sheet, row, col);
        AddExportRow(values);
    }
}

void TPlandorImport::AddExportRow(const QStringList &aValues)
{
    const auto value = [&aValues](TValue aIndex) { return aValues.value(aIndex); };
    QString equipment, termRow;
    // Names are compared exactly and only with the row before. If the rows are C1, C2, C1, the
    // third starts a new cable, which is refused when the first was accepted.
    if (value(vName) != FPreviousName) {
        FPreviousName = value(vName);
        TCableData cable;
        cable.Name = value(vName);
        SplitEquipmentReference(value(vFrom), equipment, termRow);
        if (!equipment.isEmpty())
            cable.EquFrom.emplace(equipment, value(vFromLocation), termRow, value(vFromTerm));
        SplitEquipmentReference(value(vTo), equipment, termRow);
        if (!equipment.isEmpty())
            cable.EquTo.emplace(equipment, value(vToLocation), termRow, value(vToTerm));
        cable.CableType = value(vType);
        cable.Length = ParseNumberTolerant(value(vLength)).value_or(0);
        cable.SegregationCode = value(vSegregation);
        // The cable is judged on its first row; further rows can only add terminals, which the
        // check does not look at.
        CheckCableData(cable);
        FCables.append(std::move(cable));
        return;
    }
    // A further row of the same cable adds terminals; a nameless first row continues nothing.
    if (FCables.isEmpty())
        return;
    TCableData &cable = FCables.last();
    if (cable.EquFrom) {
        // Only the term row of the reference is used here: the equipment stays the one from the
        // first row, and an end that was missing there stays missing.
        SplitEquipmentReference(value(vFrom), equipment, termRow);
        cable.EquFrom->AddTerm(termRow, value(vFromTerm));
    }
    if (cable.EquTo) {
        SplitEquipmentReference(value(vTo), equipment, termRow);
        cable.EquTo->AddTerm(termRow, value(vToTerm));
    }
}

void TPlandorImport::CheckCableData(TCableData &aCable)
{
    if (aCable.Name.isEmpty())
        return;
    if (FTakenNames.contains(aCable.Name) || FExisting.cable(aCable.Name)) {
        FCableNameList.addLine(Refusal(aCable.Name, "Cable name is used."));
        return;
    }
    // With both missing, only the type is named. A refused name does not enter FTakenNames, so a
    // later complete cable may still use it.
    if (aCable.CableType.isEmpty() || aCable.SegregationCode.isEmpty()) {
        FCableNameList.addLine(Refusal(aCable.Name, aCable.CableType.isEmpty() ? "Cable type is missing." : "Segregation code is missing."));
        return;
    }
    FTakenNames.add(aCable.Name);
    FCableNameList.addLine(aCable.Name);
    aCable.ImportThisCable = true;
    ++FImportCount;
    // The specification shares the type's name and is considered only when the type is new.
    if (!FCableTypeList.contains(aCable.CableType) && !FExisting.cableType(aCable.CableType)) {
        FCableTypeList.add(aCable.CableType);
        if (!FCableSpecList.contains(aCable.CableType) && !FExisting.cableSpec(aCable.CableType))
            FCableSpecList.add(aCable.CableType);
    }
    if (!FSegregationList.contains(aCable.SegregationCode) && !FExisting.segregation(aCable.SegregationCode))
        FSegregationList.add(aCable.SegregationCode);
    CheckEnd(aCable.EquFrom);
    CheckEnd(aCable.EquTo);
}

void TPlandorImport::CheckEnd(std::optional<TEquData> &aEnd)
{
    if (!aEnd || aEnd->Name.isEmpty())
        return;
    // Only the first end that names new equipment carries the flag, so ImportTags writes it once.
    // The location is noted even when the equipment is already known.
    if (!FEquipmentList.contains(aEnd->Name) && !FExisting.tag(aEnd->Name)) {
        FEquipmentList.add(aEnd->Name);
        aEnd->ImportThisEqu = true;
    }
    if (!aEnd->Location.isEmpty() && !FLocationList.contains(aEnd->Location) && !FExisting.location(aEnd->Location))
        FLocationList.add(aEnd->Location);
}

QList<TPlandorImport::TPreviewGroup> TPlandorImport::PreviewGroups() const
{
    QList<TPreviewGroup> groups;
    const QList<QPair<const char *, const TImportNameList *>> lists{
        {"Cables", &FCableNameList},     {"Cable types", &FCableTypeList}, {"Cable specs", &FCableSpecList},
        {"Equipment", &FEquipmentList}, {"Locations", &FLocationList},    {"Segregation codes", &FSegregationList}};
    for (const auto &[caption, list] : lists)
        if (!list->isEmpty())
            groups.append({QString::fromLatin1(caption), list->items()});
    return groups;
}

void TPlandorImport::ImportCodes()
{
    for (const QString &type : FCableTypeList.items()) {
        int spec = 0;
        // The database is asked rather than FCableSpecList, because the type needs the
        // specification's key and the list holds only names.
        if (const auto stored = TCable_Spec_Utils::GetCableSpecFromDb(FCon, type))
            spec = stored->Cable_Spec_Seq_No;
        else {
            TCable_Spec newSpec;
            newSpec.Cable_Spec_Code = type;
            newSpec.SaveNewToDatabase(FCon);
            spec = newSpec.Cable_Spec_Seq_No;
        }
        TCable_Type newType;
        newType.Cable_Type = type;
        newType.Cable_Spec_Seq_No = spec;
        TCable_Type_Utils::SaveNewCableType(FCon, newType);
    }
    for (const QString &code : FLocationList.items()) {
        TLocation location;
        location.Location_Code = code;
        TLocation_Utils::SaveNewLocation(FCon, location);
    }
    for (const QString &code : FSegregationList.items()) {
        TSegregation segregation;
        segregation.Segregation_Code = code;
        segregation.CCO_SEQ_NO = -1;
        TSegregation_Utils::SaveNewSegregationCode(FCon, segregation);
    }
}

namespace {
// The line break keeps number and name apart: without it, tag 1 with row 21 and tag 12 with row 1
// would both give 121.
QString TermRowKey(int aTagSeqNo, const QString &aName)
{
    return QString::number(aTagSeqNo) + QLatin1Char('\n') + TImportNameList::KeyOf(aName);
}
} // namespace

QList<const TEquData *> TPlandorImport::ImportTags()
{
    QList<const TEquData *> created;
    TBatchInsert tags(FCon, QStringLiteral("TAG"), {QStringLiteral("TAG_NO"), QStringLiteral("LOCATION_CODE")},
                      {{QStringLiteral("TAG_CATEGORY"), QStringLiteral("'PL'")}}, true, {QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TAG_NO")});
    // TAG_NO is answered along with the key because the rows come back in no set order; the name
    // ties a key to its equipment.
    tags.OnReturned = [this](const QVariantList &aRow) { FExisting.addTag(aRow.at(1).toString(), aRow.at(0).toInt()); };
    for (const TCableData &cable : std::as_const(FCables))
        for (const std::optional<TEquData> *end : {&cable.EquFrom, &cable.EquTo})
            if (cable.ImportThisCable && *end && (*end)->ImportThisEqu) {
                // The pointer leads into FCables, so that list must not change until
                // ImportTerminals is done.
                created.append(&**end);
                tags.add({(*end)->Name, (*end)->Location});
            }
    // Writes the rest that fills no batch: of 600 rows, 500 go in two full statements and 100
    // here. Without it ImportTerminals would find key 0 for those.
    tags.flush();
    return created;
}

// Works in two passes, since a terminal needs the key of its term row, and that is known only
// after the rows are flushed.
void TPlandorImport::ImportTerminals(const QList<const TEquData *> &aEquipment)
{
    QHash<QString, int> rowKeys;
    TBatchInsert rows(FCon, QStringLiteral("TERMROW"), {QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TERM_ROW_ID1")}, {}, true,
                      {QStringLiteral("TERM_ROW_SEQ_NO"), QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TERM_ROW_ID1")});
    rows.OnReturned = [&rowKeys](const QVariantList &aRow) { rowKeys.insert(TermRowKey(aRow.at(1).toInt(), aRow.at(2).toString()), aRow.at(0).toInt()); };
    for (const TEquData *equipment : aEquipment)
        for (const TTermRowData &row : equipment->TermRows)
            rows.add({FExisting.tagSeqNo(equipment->Name), TrimText(row.Name)});
    rows.flush();
    TBatchInsert points(FCon, QStringLiteral("TERMPOINT"), {QStringLiteral("TERM_NO"), QStringLiteral("TERM_ROW_SEQ_NO")},
                        {{QStringLiteral("TERM_ALPHA_CODE"), QStringLiteral("'A'")}}, true);
    for (const TEquData *equipment : aEquipment)
        for (const TTermRowData &row : equipment->TermRows) {
            // The name was trimmed when stored and may have blanks here; TermRowKey folds both to
            // the same key.
            const int rowSeqNo = rowKeys.value(TermRowKey(FExisting.tagSeqNo(equipment->Name), row.Name));
            for (const QString &term : row.TermNames)
                points.add({term, rowSeqNo});
        }
    points.flush();
}

void TPlandorImport::ImportCable(const TCableData &aCable)
{
    TCable cable;
    cable.CABLE_NAME = aCable.Name;
    cable.CABLE_TYPE = aCable.CableType;
    cable.SEGREGATION_CODE = aCable.SegregationCode;
    cable.ESTIMATED_LEN = aCable.Length;
    // Finds equipment that was there before as well as that added by ImportTags; a missing end is
    // 0.
    cable.FROM_TAG_SEQ_NO = aCable.EquFrom ? FExisting.tagSeqNo(aCable.EquFrom->Name) : 0;
    cable.TO_TAG_SEQ_NO = aCable.EquTo ? FExisting.tagSeqNo(aCable.EquTo->Name) : 0;
    TCable_Utils::SaveNewCable(FCon, cable, false);
}

void TPlandorImport::Import()
{
    TImportTransaction::RunWithProgress(FCon, FImportCount, [this] {
        // Types, locations and segregation codes go first, as equipment and cables refer to them
        // by name.
        ImportCodes();
        // Equipment, terminal rows and terminals many to a statement; the cables one by one.
        ImportTerminals(ImportTags());
        for (const TCableData &cable : std::as_const(FCables))
            if (cable.ImportThisCable) {
                ImportCable(cable);
                StepProgressBar();
            }
    });
}
