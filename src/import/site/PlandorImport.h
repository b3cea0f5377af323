#pragma once
// The import of the CAD product's export (a workbook or an XML data packet): consecutive rows of
// one cable name are one cable with its two ends' terminal rows and terminals. Reading decides
// what is new (cables, cable types with a specification of the same code, locations,
// segregation codes, equipment) and lists it; Import creates it all in one transaction and
// changes nothing that exists.
#include "ExistingNames.h"
#include "ImportNameList.h"
#include "PlandorCableData.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>

class TPlandorImport
{
public:
    using TPreviewGroup = QPair<QString, QStringList>;

    explicit TPlandorImport(const QSqlDatabase &aCon);

    // By the name's extension (any case): .XML a data packet, .XLS/.XLSX a workbook (sheet 1,
    // from row 2 down to the first empty column A); any other name reads nothing.
    void ReadFile(const QString &aFileName);
    // One export row of eleven values.
    void AddExportRow(const QStringList &aValues);
    // "X1.2" gives X1 and 2, "X1" gives X1 and '', "A.B/C" gives A.B/C and ''.
    static void SplitEquipmentReference(const QString &aReference, QString &aEquipment, QString &aTermRow);

    // The non-empty lists under their captions: Cables, Cable types, Cable specs, Equipment,
    // Locations, Segregation codes.
    QList<TPreviewGroup> PreviewGroups() const;
    int CablesToBeImportedCount() const { return FImportCount; }
    const QList<TCableData> &CableDataList() const { return FCables; }

    // Raises TImportWriteError (nothing written) when any write fails.
    void Import();

private:
    void CheckCableData(TCableData &aCable);
    void CheckEnd(std::optional<TEquData> &aEnd);
    void ReadWorkbook(const QString &aFileName);
    void ImportCodes();
    // The new equipment of the imported cables, written; their keys join the existing names.
    QList<const TEquData *> ImportTags();
    void ImportTerminals(const QList<const TEquData *> &aEquipment);
    void ImportCable(const TCableData &aCable);

    QSqlDatabase FCon;
    TExistingNames FExisting;
    QList<TCableData> FCables;
    TImportNameList FCableNameList, FEquipmentList, FLocationList, FCableTypeList, FCableSpecList, FSegregationList;
    TImportNameList FTakenNames; // cables that will be imported
    QString FPreviousName;
    int FImportCount = 0;
};
