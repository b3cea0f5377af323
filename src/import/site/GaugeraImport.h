#pragma once
// The import of the cable-dimensioning product's cable list (sheet 1, one cable per row from
// row 2): it decides which cables are new and which cable types, specifications and equipment
// those cables need that the project lacks, lists them, and creates exactly those with the
// cables (segregation "DIM", made when missing) in one transaction.
#include "ExistingNames.h"
#include "ImportNameList.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>

struct TGaugeraCableData
{
    QString Name, EquFromName, EquToName, CableType, Manufacturer, Article;
    double Length = 0;           // metres
    double CabelSpecMaxTemp = 0; // °C
    bool ImportThisCable = false, ImportThisEquFrom = false, ImportThisEquTo = false, ImportThisCableType = false,
         ImportThisCableSpec = false;
};

class TGaugeraImport
{
public:
    using TPreviewGroup = QPair<QString, QStringList>;
    static constexpr const char *SegregationCode = "DIM";

    explicit TGaugeraImport(const QSqlDatabase &aCon);

    // Reads sheet 1 of the workbook; a file that is no workbook raises TSpreadsheetError.
    void ImportDataXLS(const QString &aFileName);
    // The number at the start of a text ("12,5 m" and "12.5 m" are 12.5, "95 °C" is 95), with
    // "," or "." as decimal sign whatever the locale; 0 when the text starts with no number.
    static double LeadingNumber(const QString &aText);

    // Cables, Cable types, Cable specs, Equipment: the non-empty lists under their captions.
    QList<TPreviewGroup> PreviewGroups() const;
    int CablesToBeImportedCount() const { return FImportCount; }
    const QList<TGaugeraCableData> &CableDataList() const { return FCables; }

    // Raises TImportWriteError (nothing written) when any write fails.
    void Import();

private:
    void AddRow(TGaugeraCableData aCable);
    void ImportCable(const TGaugeraCableData &aCable);

    QSqlDatabase FCon;
    TExistingNames FExisting;
    QList<TGaugeraCableData> FCables;
    TImportNameList FCableNameList, FEquipmentList, FCableTypeList, FCableSpecList;
    TImportNameList FTakenNames;
    int FImportCount = 0;
};
