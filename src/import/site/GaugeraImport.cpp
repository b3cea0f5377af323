/*
 * Turns a cable list into new cables in two stages. Reading passes each row to AddRow, which flags
 * what must be created for the cable and fills the preview lists; nothing is written yet. Import
 * then goes through the same cables in sheet order and acts on those flags, so ImportDataXLS has
 * to come first. FExisting tells what the project holds, and the name lists tell what earlier rows
 * have already claimed.
 */
#include "GaugeraImport.h"

#include "Cable.h"
#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "ExcelIOdb.h"
#include "ImportSheetCells.h"
#include "ImportTransaction.h"
#include "Segregation.h"
#include "Tag.h"
#include "UserInterface.h"

#include <QRegularExpression>

namespace {
enum TColumn { cName = 1, cType = 2, cLength = 5, cManufacturer = 6, cArticle = 7, cFrom = 8, cTo = 9, cMaxTemp = 10 };

// A number cell as it is, a text by its leading number.
double NumberOf(const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (cell && cell->kind == TCellKind::Number)
        return cell->number;
    return TGaugeraImport::LeadingNumber(TImportSheetCells::Text(aSheet, aRow, aCol));
}
} // namespace

TGaugeraImport::TGaugeraImport(const QSqlDatabase &aCon) : FCon(aCon), FExisting(aCon) {}

// Blanks before the number are skipped and whatever follows it is ignored. "1,5e2 m" captures
// 1,5e2, becomes 1.5e2 and gives 150; "approx. 5" gives 0.
double TGaugeraImport::LeadingNumber(const QString &aText)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(aText);
    if (!match.hasMatch())
        return 0;
    return ParseNumber(match.captured(1).replace(u',', u'.')).value_or(0);
}

void TGaugeraImport::ImportDataXLS(const QString &aFileName)
{
    const TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    if (book.sheetCount() < 1)
        return;
    const TWorksheet &sheet = book.sheet(1);
    // Row 1 is not read, and the first row without a name ends the list even if more rows follow.
    const int last = TImportSheetCells::LastRowBeforeEmpty(sheet, 2, cName);
    for (int row = 2; row <= last; ++row) {
        TGaugeraCableData cable;
        const auto text = [&](int aCol) { return TImportSheetCells::Text(sheet, row, aCol); };
        cable.Name = text(cName);
        cable.CableType = text(cType);
        cable.Length = NumberOf(sheet, row, cLength);
        cable.Manufacturer = text(cManufacturer);
        cable.Article = text(cArticle);
        cable.EquFromName = text(cFrom);
        cable.EquToName = text(cTo);
        cable.CabelSpecMaxTemp = NumberOf(sheet, row, cMaxTemp);
        AddRow(std::move(cable));
    }
}

// Refused rows are kept in FCables too, but only accepted names enter FTakenNames. A cable refused
// for its missing type therefore does not block a later row of the same name that has one.
void TGaugeraImport::AddRow(TGaugeraCableData aCable)
{
    // What a cable needs is decided only for cables that are imported, so a refused row never
    // leaves a later cable pointing at a type or equipment nobody creates.
    const bool taken = FTakenNames.contains(aCable.Name) || FExisting.cable(aCable.Name);
    if (!aCable.Name.isEmpty() && !taken && !aCable.CableType.isEmpty()) {
        FTakenNames.add(aCable.Name);
        FCableNameList.addLine(aCable.Name);
        aCable.ImportThisCable = true;
        ++FImportCount;
        // A successful add puts the name in the list, so only the first cable that needs it
        // carries the flag. If both ends name the same new equipment, the from end creates it and
        // the to flag stays false. The specification takes the cable type's name as its code.
        if (!FCableSpecList.contains(aCable.CableType) && !FExisting.cableSpec(aCable.CableType))
            aCable.ImportThisCableSpec = FCableSpecList.add(aCable.CableType);
        if (!FCableTypeList.contains(aCable.CableType) && !FExisting.cableType(aCable.CableType))
            aCable.ImportThisCableType = FCableTypeList.add(aCable.CableType);
        if (!aCable.EquFromName.isEmpty() && !FEquipmentList.contains(aCable.EquFromName) && !FExisting.tag(aCable.EquFromName))
            aCable.ImportThisEquFrom = FEquipmentList.add(aCable.EquFromName);
        if (!aCable.EquToName.isEmpty() && !FEquipmentList.contains(aCable.EquToName) && !FExisting.tag(aCable.EquToName))
            aCable.ImportThisEquTo = FEquipmentList.add(aCable.EquToName);
    } else if (taken && !aCable.Name.isEmpty()) {
        FCableNameList.addLine(aCable.Name + QStringLiteral(", cannot be imported. Cable name is used."));
    } else if (!aCable.Name.isEmpty()) {
        FCableNameList.addLine(aCable.Name + QStringLiteral(", cannot be imported. Cable type is missing."));
    }
    FCables.append(std::move(aCable));
}

// Refused cables are lines of the first list too, so the Cables group can appear when
// CablesToBeImportedCount is 0.
QList<TGaugeraImport::TPreviewGroup> TGaugeraImport::PreviewGroups() const
{
    QList<TPreviewGroup> groups;
    const QList<QPair<const char *, const TImportNameList *>> lists{
        {"Cables", &FCableNameList}, {"Cable types", &FCableTypeList}, {"Cable specs", &FCableSpecList}, {"Equipment", &FEquipmentList}};
    for (const auto &[caption, list] : lists)
        if (!list->isEmpty())
            groups.append({QString::fromLatin1(caption), list->items()});
    return groups;
}

// The order matters: the cable needs the keys of its equipment, and a new type needs the key of
// its specification.
void TGaugeraImport::ImportCable(const TGaugeraCableData &aCable)
{
    for (const auto &[flag, name] : {std::pair{aCable.ImportThisEquFrom, aCable.EquFromName}, std::pair{aCable.ImportThisEquTo, aCable.EquToName}})
        if (flag) {
            TTag tag;
            tag.TAG_NO = name;
            tag.Save(FCon);
            // Recorded at once, so that this cable and later ones find the key through tagSeqNo.
            FExisting.addTag(name, tag.TAG_SEQ_NO);
        }
    int spec = 0;
    if (aCable.ImportThisCableSpec) {
        TCable_Spec newSpec;
        newSpec.Cable_Spec_Code = aCable.CableType;
        newSpec.Max_Temp = float(aCable.CabelSpecMaxTemp);
        newSpec.SaveNewToDatabase(FCon);
        spec = newSpec.Cable_Spec_Seq_No;
    }
    if (aCable.ImportThisCableType) {
        // No specification was created with this cable, so the one stored under the type's name is
        // looked up; if there is none, the key stays 0.
        if (spec == 0)
            if (const auto stored = TCable_Spec_Utils::GetCableSpecFromDb(FCon, aCable.CableType))
                spec = stored->Cable_Spec_Seq_No;
        TCable_Type type;
        type.Cable_Type = aCable.CableType;
        type.Supplier = aCable.Manufacturer;
        type.Article_Number = aCable.Article;
        type.Cable_Spec_Seq_No = spec;
        TCable_Type_Utils::SaveNewCableType(FCon, type);
    }
    TCable cable;
    cable.CABLE_NAME = aCable.Name;
    cable.CABLE_TYPE = aCable.CableType;
    cable.SEGREGATION_CODE = QLatin1String(SegregationCode);
    cable.ESTIMATED_LEN = aCable.Length;
    cable.FROM_TAG_SEQ_NO = FExisting.tagSeqNo(aCable.EquFromName);
    cable.TO_TAG_SEQ_NO = FExisting.tagSeqNo(aCable.EquToName);
    cable.INSTALLATION_REFERENCE_METHOD = -1;
    TCable_Utils::SaveNewCable(FCon, cable, false);
}

void TGaugeraImport::Import()
{
    TImportTransaction::RunWithProgress(FCon, FImportCount, [this] {
        // The segregation code comes before the cables that carry it, and is not created when no
        // cable would use it.
        if (FImportCount > 0 && !FExisting.segregation(QLatin1String(SegregationCode))) {
            TSegregation segregation;
            segregation.Segregation_Code = QLatin1String(SegregationCode);
            segregation.Description = QStringLiteral("Imported from Gaugera");
            segregation.CCO_SEQ_NO = -1;
            TSegregation_Utils::SaveNewSegregationCode(FCon, segregation);
        }
        for (const TGaugeraCableData &cable : std::as_const(FCables))
            if (cable.ImportThisCable) {
                ImportCable(cable);
                StepProgressBar();
            }
    });
}
