#pragma once
// Reads back the site sheets of cable lengths and pulled cards: each row is checked against its
// cable's status, the good rows are written into CABLE (all rows in one transaction), and every
// row is answered in the workbook's result column, "Ok" in the Good look or the reason in the
// Bad one. An .xlsx is answered in place (its other sheets and formats kept); an .xls is left
// as it is and answered in an .xlsx copy beside it.
#include <QSqlDatabase>
#include <QString>

class TCableLengthImporter
{
public:
    static constexpr const char *LengthSheetName = "Quillon Cable Length";
    static constexpr const char *PulledCardSheetName = "Quillon Pulled Card Sent";

    // True: the rows were processed and answered (aAnsweredFile names the workbook that holds
    // the answers), or sheet 1 has neither name (nothing read or written, aAnsweredFile empty).
    // False: aMsg holds why the sheet was refused; nothing changed. A workbook that cannot be
    // read or written and a failed write raise; a failed write leaves the database unchanged.
    static bool ImportCableFile(const QSqlDatabase &aConnection, const QString &aFileName, QString &aMsg,
                                QString *aAnsweredFile = nullptr);
    // Where the answers to aFileName are saved: the file itself, or for an .xls an .xlsx beside it.
    static QString AnsweredFileName(const QString &aFileName);
};
