/*
 * Applies the rows of a site workbook to the CABLE table and writes an answer beside each.
 * ImportCableFile picks one of three row kinds from the name of sheet 1 and, for lengths, the
 * header of column B, and turns down a bad header or an unwritable target before the transaction
 * starts. Inside it TRowWriter checks and updates row by row and returns the answers, which are
 * then put into the workbook and saved. A row that fails a check only gets its reason as answer
 * and the next one goes on, whereas an exception ends the whole import.
 */
#include "uCableLengthImporter.h"

#include "DbModify.h"
#include "ExcelIOdb.h"
#include "FeedbackWorkbook.h"
#include "ImportSheetCells.h"
#include "ImportTransaction.h"
#include "QvxSQLQuery.h"
#include "SpreadsheetError.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {
enum class TLengthKind { PulledCard, Pulled, Installed };

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kNotFound = QStringLiteral("Cable No.  not found in database");
const QString kNoDate = QStringLiteral("Value for date is not recognized as a date/time value");

// The outcome of one sheet row. Row numbers are those of the sheet, so the first is 2, below the
// header.
struct TAnswer
{
    int row = 0;
    QString text;
    bool good = false;
};

// The columns and texts by which the two length kinds differ.
struct TLengthColumns
{
    // A row is accepted when requiredDate is filled and forbiddenDate is empty. The forbidden
    // column is the one the update fills, so importing the same sheet twice answers the finished
    // rows with alreadySet.
    QString lengthColumn, dateColumn, signColumn, status, requiredDate, forbiddenDate, missingRequired, alreadySet;
};

TLengthColumns ColumnsOf(TLengthKind aKind)
{
    // The kinds form a chain: the pulled card sets ST_PSS_DATE, which Pulled requires, and Pulled
    // sets ST_PULL_DATE, which Installed requires. PulledCard itself never gets here, because Run
    // sends it to PulledCardRow.
    if (aKind == TLengthKind::Pulled)
        return {QStringLiteral("PULLED_LEN"), QStringLiteral("ST_PULL_DATE"), QStringLiteral("ST_PULL"), QStringLiteral("PULL"),
                QStringLiteral("ST_PSS_DATE"), QStringLiteral("ST_PULL_DATE"),
                QStringLiteral("Cable has wrong status: \"Pulling Card Sent\" has not been checked"),
                QStringLiteral("Cable has wrong status: \"Pulled\" status already set")};
    return {QStringLiteral("INSTALLED_LEN"), QStringLiteral("ST_INST_DATE"), QStringLiteral("ST_INST"), QStringLiteral("INST-FT"),
            QStringLiteral("ST_PULL_DATE"), QStringLiteral("ST_INST_DATE"),
            QStringLiteral("Cable has wrong status: Cable must be \"pulled\""),
            QStringLiteral("Cable has wrong status: \"Installed\" status already set")};
}

// Rows are answered one by one; each statement text is the same on every row, so the
// connection keeps it prepared.
class TRowWriter
{
public:
    // The workbook and its sheet are kept by reference, so the book must live as long as the
    // writer.
    TRowWriter(const QSqlDatabase &aCon, const TWorkbook &aBook) : FCon(aCon), FBook(aBook), FSheet(aBook.sheet(1)) {}

    QList<TAnswer> Run(TLengthKind aKind)
    {
        QList<TAnswer> answers;
        const int last = TImportSheetCells::LastRowBeforeEmpty(FSheet, 2, 1);
        for (int row = 2; row <= last; ++row) {
            // An empty reason means the row was written; the row methods return one only after
            // their update has run.
            const QString reason = aKind == TLengthKind::PulledCard ? PulledCardRow(row) : LengthRow(row, ColumnsOf(aKind));
            answers.append({row, reason.isEmpty() ? QStringLiteral("Ok") : reason, reason.isEmpty()});
        }
        return answers;
    }

private:
    // Holds the key and either the status or the two date flags, depending on whether Find was
    // given length columns.
    struct TFound
    {
        int key = 0;
        QString status;
        bool required = false, forbidden = false;
    };

    std::optional<TFound> Find(int aRow, const QString &aColumns, const TLengthColumns *aLength)
    {
        TQvxSQLQuery find(FCon);
        // Column names cannot be bound as parameters, so they go into the text; they come from
        // constants in this file. The cable name from the sheet is bound.
        find.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, %1 FROM CABLE WHERE CABLE_NAME = :CABLE_NAME").arg(aColumns));
        find.setStringParam(QStringLiteral("CABLE_NAME"), TImportSheetCells::Text(FSheet, aRow, 1));
        find.open();
        // No match is an ordinary outcome that becomes the row's answer, not an error.
        if (find.eof())
            return std::nullopt;
        TFound found{find.asInteger(QStringLiteral("CABLE_SEQ_NO"))};
        if (aLength) {
            found.required = !find.isNull(aLength->requiredDate);
            found.forbidden = !find.isNull(aLength->forbiddenDate);
        } else
            found.status = find.asString(QStringLiteral("CABLE_STATUS"));
        return found;
    }

    QString PulledCardRow(int aRow)
    {
        const std::optional<TFound> cable = Find(aRow, QStringLiteral("CABLE_STATUS"), nullptr);
        if (!cable)
            return kNotFound;
        // The first failing check gives the answer and leaves the cable untouched. The update
        // moves the status from REL to PSS, so a second row for the same cable is answered with
        // the wrong status.
        if (cable->status.compare(QLatin1String("REL"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Cable has wrong status: Cable must be \"Released\"");
        const QDateTime date = TImportSheetCells::Date(FBook, FSheet, aRow, 2);
        if (!date.isValid())
            return kNoDate;
        TQvxSQLQuery update(FCon);
        update.setSql(QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'PSS', ST_PSS_DATE = :dato, ST_PSS = :user_id "
                                     "WHERE CABLE_SEQ_NO = :CABLE_SEQ_NO"));
        update.setDateTimeParam(QStringLiteral("dato"), date);
        update.setStringParam(QStringLiteral("user_id"), CurrentDbUserId);
        update.setIntParam(QStringLiteral("CABLE_SEQ_NO"), cable->key);
        update.exec();
        return {};
    }

    QString LengthRow(int aRow, const TLengthColumns &aColumns)
    {
        const std::optional<TFound> cable = Find(aRow, aColumns.requiredDate + QStringLiteral(", ") + aColumns.forbiddenDate, &aColumns);
        if (!cable)
            return kNotFound;
        // Checks run in a fixed order: cable, earlier step, this step, length, date, sign. A row
        // with length -5 and an unreadable date is therefore answered with the date reason. A
        // length of 0 is accepted.
        if (!cable->required)
            return aColumns.missingRequired;
        if (cable->forbidden)
            return aColumns.alreadySet;
        const std::optional<double> length = TImportSheetCells::Number(FSheet, aRow, 2);
        if (!length)
            return QStringLiteral("Value for cable is not recognized as a number");
        const QDateTime date = TImportSheetCells::Date(FBook, FSheet, aRow, 3);
        if (!date.isValid())
            return kNoDate;
        if (*length < 0)
            return QStringLiteral("Length is negative");
        TQvxSQLQuery update(FCon);
        // The length, the status, the date and the signature change in one statement, so a cable
        // never has its new status without the matching date.
        update.setSql(QStringLiteral("UPDATE CABLE SET %1 = :LEN, CABLE_STATUS = '%2', %3 = :DATO, %4 = :USER_ID "
                                     "WHERE CABLE_SEQ_NO = :CABLE_SEQ_NO")
                          .arg(aColumns.lengthColumn, aColumns.status, aColumns.dateColumn, aColumns.signColumn));
        update.setFloatParam(QStringLiteral("LEN"), *length);
        update.setDateTimeParam(QStringLiteral("DATO"), date);
        update.setStringParam(QStringLiteral("USER_ID"), CurrentDbUserId);
        update.setIntParam(QStringLiteral("CABLE_SEQ_NO"), cable->key);
        update.exec();
        return {};
    }

    QSqlDatabase FCon;
    const TWorkbook &FBook;
    const TWorksheet &FSheet;
};

// A cable-length sheet's header row, or the reason it is refused.
QString HeaderFault(const TWorksheet &aSheet)
{
    // An empty result means the header is accepted. Comparing in upper case lets "Cable name" and
    // "CABLE NAME" both pass.
    if (TImportSheetCells::Text(aSheet, 1, 1).toUpper() != u"CABLE NAME")
        return QStringLiteral("Cannort import") + kCrLf2 + QStringLiteral("The import procedure expects column A to be named: \"Cable Name\"");
    const QString b = TImportSheetCells::Text(aSheet, 1, 2).toUpper();
    if (b != u"PULLED LENGTH" && b != u"INSTALLED LENGTH")
        return QStringLiteral("Cannort import") + kCrLf2
               + QStringLiteral("The import procedure expects column B to be named: \"Pulled length\" or \"Installed Length\"");
    return {};
}

void RequireWritable(const QString &aFileName)
{
    const QFileInfo target(aFileName);
    // The folder is checked as well because the target may not exist yet, as with the first .xlsx
    // made beside an .xls.
    const QFileInfo folder(target.absolutePath());
    // Root may write anything: a file without write permission counts as read-only all the same.
    const bool readOnly = target.exists() && (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner));
    if (readOnly || !folder.isWritable())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be written (it is read-only): nothing was imported.")
                                    .arg(aFileName));
}
} // namespace

QString TCableLengthImporter::AnsweredFileName(const QString &aFileName)
{
    const QFileInfo file(aFileName);
    // "Cables.XLSX" is returned as given. "site.v2.xls" becomes "site.v2.xlsx", since
    // completeBaseName drops only the last suffix, and the result has an absolute path.
    if (file.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return aFileName;
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".xlsx"));
}

bool TCableLengthImporter::ImportCableFile(const QSqlDatabase &aConnection, const QString &aFileName, QString &aMsg,
                                           QString *aAnsweredFile)
{
    // Both outputs are emptied first, so the early returns below leave no value from an earlier
    // call.
    aMsg.clear();
    if (aAnsweredFile)
        aAnsweredFile->clear();
    TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    if (book.sheetCount() < 1)
        return true;
    const QString name = book.sheet(1).name();
    TLengthKind kind;
    // Sheet names are compared exactly, case included.
    if (name == QLatin1String(PulledCardSheetName))
        kind = TLengthKind::PulledCard;
    else if (name == QLatin1String(LengthSheetName)) {
        aMsg = HeaderFault(book.sheet(1));
        if (!aMsg.isEmpty())
            return false;
        // HeaderFault let only two headers through, so whatever is not the pulled length is the
        // installed one.
        kind = TImportSheetCells::Text(book.sheet(1), 1, 2).toUpper() == u"PULLED LENGTH" ? TLengthKind::Pulled : TLengthKind::Installed;
    } else
        return true;

    const QString answered = AnsweredFileName(aFileName);
    // Tested before the transaction, because the answers are saved only after all rows have been
    // processed.
    RequireWritable(answered);
    book.setActiveSheet(1);
    TFeedbackWorkbook feedback(aFileName, book);
    // The answer goes into the column after the data: cards use name and date, so C; lengths use
    // name, length and date, so D.
    const int resultColumn = kind == TLengthKind::PulledCard ? 3 : 4;
    TImportTransaction::Run(aConnection, [&] {
        const QList<TAnswer> answers = TRowWriter(aConnection, book).Run(kind);
        for (const TAnswer &answer : answers)
            feedback.setText(answer.row, resultColumn, answer.text, answer.good ? TFeedbackFormat::Good : TFeedbackFormat::Bad);
        // Saved before the commit: answers that cannot be saved undo the rows they answer.
        feedback.save(answered);
    });
    // Set only once the transaction has returned, so a run that raised leaves the name empty.
    if (aAnsweredFile)
        *aAnsweredFile = answered;
    return true;
}
