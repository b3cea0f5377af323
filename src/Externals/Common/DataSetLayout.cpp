#include "DataSetLayout.h"

#include "MemDataSet.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "XlsxWriter.h"

#include <QAbstractItemModel>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <cmath>
#include <memory>
#include <optional>

namespace {
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53

// Where the dataset layout goes: the in-memory model or the constant-memory stream. Both keep the
// widest shown text per column for autofit.
class TSheetSink
{
public:
    virtual ~TSheetSink() = default;
    virtual int addFormat(const TCellFormat &aFormat) = 0;
    virtual void put(int aRow, int aCol, const TCell &aCell) = 0;
    virtual void setWidth(int aCol, double aWidth) = 0;

    void write(int aRow, int aCol, TCell aCell, const std::optional<TCellFormat> &aFormat, bool aMeasure)
    {
        aCell.format = aFormat ? addFormat(*aFormat) : 0;
        const double width = !aMeasure ? 0.0
                           : aCell.kind == TCellKind::Number
                               ? TNumberFormat::TextWidth(TNumberFormat::Display(aCell.number, aFormat ? aFormat->numberFormat : QString()))
                               : TNumberFormat::TextWidth(aCell.text);
        writeMeasured(aRow, aCol, aCell, width);
    }
    // aCell.format is an index of this sink; aWidth the width of its shown text (0: not measured).
    void writeMeasured(int aRow, int aCol, const TCell &aCell, double aWidth)
    {
        if (aWidth > 0) {
            if (mWidest.size() <= aCol)
                mWidest.resize(aCol + 1, 0.0);
            mWidest[aCol] = std::max(mWidest[aCol], aWidth);
        }
        put(aRow, aCol, aCell);
    }
    void autofit(int aFirst, int aLast, double aFactor)
    {
        for (int col = std::max(aFirst, 0); col <= aLast && col < mWidest.size(); ++col) {
            if (mWidest[col] > 0)
                setWidth(col, mWidest[col] * aFactor + 1.0);
        }
    }

private:
    QList<double> mWidest;
};

class TWorkbookSink : public TSheetSink
{
public:
    explicit TWorkbookSink(TWorkbook &aBook) : mBook(aBook) {}
    int addFormat(const TCellFormat &aFormat) override { return mBook.addFormat(aFormat); }
    void put(int aRow, int aCol, const TCell &aCell) override { mBook.active().setCell(aRow, aCol, aCell); }
    void setWidth(int aCol, double aWidth) override { mBook.active().setColumnWidth(aCol, aWidth); }

private:
    TWorkbook &mBook;
};

class TStreamSink : public TSheetSink
{
public:
    explicit TStreamSink(TXlsxStreamWriter &aWriter) : mWriter(aWriter) {}
    int addFormat(const TCellFormat &aFormat) override { return mWriter.addFormat(aFormat); }
    void put(int aRow, int aCol, const TCell &aCell) override { mWriter.write(aRow, aCol, aCell); }
    void setWidth(int aCol, double aWidth) override { mWriter.setColumnWidth(aCol, aWidth); }

private:
    TXlsxStreamWriter &mWriter;
};

void fetchAll(QAbstractItemModel &aDs)
{
    while (aDs.canFetchMore(QModelIndex()))
        aDs.fetchMore(QModelIndex());
}

QMetaType fieldType(const QAbstractItemModel &aDs, int aColumn, const QVariant &aValue)
{
    const QVariant declared = aDs.headerData(aColumn, Qt::Horizontal, TDataSetRole::FieldType);
    if (declared.isValid() && declared.toInt() != QMetaType::UnknownType)
        return QMetaType(declared.toInt());
    if (const auto *query = qobject_cast<const QSqlQueryModel *>(&aDs)) {
        const QMetaType type = query->record().field(aColumn).metaType();
        if (type.isValid())
            return type;
    }
    return aValue.metaType();
}

// Characters of a number shown with aDecimals fixed decimals and no grouping.
double fixedWidth(double aValue, int aDecimals)
{
    const double magnitude = std::fabs(aValue);
    const int integerDigits = magnitude < 1.0 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    return integerDigits + (aDecimals > 0 ? aDecimals + 1 : 0) + (aValue < 0 ? 1 : 0);
}

// The records of a dataset, read one after the other.
class TRecordSource
{
public:
    explicit TRecordSource(const QAbstractItemModel &aDs) : mDs(aDs) {}
    virtual ~TRecordSource() = default;
    int fieldCount() const { return mDs.columnCount(); }
    QString label(int aField) const { return mDs.headerData(aField, Qt::Horizontal, Qt::DisplayRole).toString(); }
    QMetaType type(int aField) const { return fieldType(mDs, aField, QVariant()); }
    virtual int recordCount() = 0;
    virtual bool next() = 0;
    virtual QVariant value(int aField) const = 0;

protected:
    const QAbstractItemModel &mDs;
};

// Any table model, fetched whole.
class TModelSource : public TRecordSource
{
public:
    explicit TModelSource(QAbstractItemModel &aDs) : TRecordSource(aDs) { fetchAll(aDs); }
    int recordCount() override { return mDs.rowCount(); }
    bool next() override { return ++mRow < mDs.rowCount(); }
    QVariant value(int aField) const override
    {
        const QModelIndex index = mDs.index(mRow, aField);
        const QVariant value = mDs.data(index, Qt::EditRole);
        return value.isValid() ? value : mDs.data(index, Qt::DisplayRole);
    }

private:
    int mRow = -1;
};

// The query of a query model run again forward only: no record stays in memory after it is written.
class TQuerySource : public TRecordSource
{
public:
    TQuerySource(const QSqlQueryModel &aModel, const QSqlDatabase &aDb) : TRecordSource(aModel), mDb(aDb), mSql(aModel.query().lastQuery())
    {
        mBinds = aModel.query().boundValues();
    }
    // The connection of a query model whose query can be run again, or none. Only the plain
    // class: a subclass may show other values than its query gives, or hold unsaved edits.
    static std::optional<QSqlDatabase> ConnectionOf(const QAbstractItemModel &aDs)
    {
        const auto *model = qobject_cast<const QSqlQueryModel *>(&aDs);
        if (!model || model->metaObject() != &QSqlQueryModel::staticMetaObject || !model->query().isSelect() || !model->query().isActive())
            return std::nullopt;
        for (const QString &name : QSqlDatabase::connectionNames()) {
            const QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isOpen() && db.driver() == model->query().driver())
                return db;
        }
        return std::nullopt;
    }
    int recordCount() override
    {
        QString sql = mSql.trimmed();
        while (sql.endsWith(u';'))
            sql.chop(1);
        QSqlQuery count = run(QStringLiteral("SELECT COUNT(*) FROM (%1) AS quillon_export").arg(sql), false);
        if (count.isActive() && count.next())
            return count.value(0).toInt();
        count = run(mSql); // a statement that cannot be a subquery: counted by reading it
        int records = 0;
        while (count.next())
            ++records;
        return records;
    }
    bool next() override
    {
        // started only now: PostgreSQL streams one result at a time on a connection, so the count
        // must be done first
        if (!mStarted) {
            mQuery = run(mSql);
            mStarted = true;
        }
        return mQuery.next();
    }
    QVariant value(int aField) const override { return mQuery.isNull(aField) ? QVariant() : mQuery.value(aField); }

private:
    QSqlQuery run(const QString &aSql, bool aMustRun = true) const
    {
        QSqlQuery query(mDb);
        query.setForwardOnly(true);
        bool ok = query.prepare(aSql);
        for (const QVariant &value : mBinds)
            query.addBindValue(value);
        ok = ok && query.exec();
        if (!ok && aMustRun)
            throw TSpreadsheetError(QStringLiteral("The query of the export cannot be run: %1").arg(query.lastError().text()));
        return query;
    }
    QSqlDatabase mDb;
    QString mSql;
    QVariantList mBinds;
    QSqlQuery mQuery;
    bool mStarted = false;
};

// The cell of a record's value and the width of its shown text.
struct TValueCell
{
    enum TKind { Text, Integer, Float, Date, KindCount };
    TCell cell;
    TKind kind = Text;
    double width = 0;
};

TValueCell valueCell(const QVariant &aValue, int aType)
{
    TValueCell out;
    bool ok = false;
    switch (aType) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort: {
        const double number = aValue.toDouble(&ok);
        if (ok && std::fabs(number) <= kMaxExactInteger)
            return {TCell::numeric(number), TValueCell::Integer, fixedWidth(number, 0)};
        break;
    }
    case QMetaType::Double: case QMetaType::Float: {
        const double number = aValue.toDouble(&ok);
        if (ok && std::isfinite(number))
            return {TCell::numeric(number), TValueCell::Float, fixedWidth(number, 3)};
        break;
    }
    case QMetaType::QDate: case QMetaType::QDateTime: {
        const QDateTime when = aType == QMetaType::QDate ? QDateTime(aValue.toDate(), QTime()) : aValue.toDateTime();
        if (when.isValid())
            return {TCell::numeric(TNumberFormat::ToSerial(when)), TValueCell::Date, 10};
        break;
    }
    default:
        break;
    }
    const QString shown = aType == QMetaType::Bool ? (aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False")) : aValue.toString();
    return {TCell::string(shown), TValueCell::Text, TNumberFormat::TextWidth(shown)};
}

// Head line, count line and header row; answers the row of the first record.
int writeDataSetHead(TRecordSource &aSource, TSheetSink &aSink, const TDataSetStyle &aStyle, int aLineFormatColumn)
{
    int row = 1;
    if (!aStyle.headLine.isEmpty())
        aSink.write(row++, 1, TCell::string(aStyle.headLine), aStyle.headLineFormat, false);
    if (aStyle.recordCount)
        aSink.write(row++, 1, TCell::string(QStringLiteral("Record count: ") + QString::number(aSource.recordCount())),
                    aStyle.textFormat, false);
    if (aStyle.rowHeader) {
        int col = 1;
        for (int c = 0; c < aSource.fieldCount(); ++c) {
            if (c == aLineFormatColumn)
                continue;
            QString title = aSource.label(c);
            title.remove(u'"').replace(u'_', u' ');
            aSink.write(row, col++, TCell::string(title), aStyle.headerFormat, true);
        }
        ++row;
    }
    return row;
}

// Writes a dataset in the export layout; rows go out in ascending order so a stream can take them.
void writeDataSetLayout(TRecordSource &aSource, TSheetSink &aSink, const TDataSetStyle &aStyle, int aColumnLimit)
{
    const int fieldCount = aSource.fieldCount();
    int lineFormatColumn = -1;
    for (int c = 0; c < fieldCount; ++c) {
        if (aSource.label(c) == aStyle.lineFormatField)
            lineFormatColumn = c;
    }
    const int shownColumns = fieldCount - (lineFormatColumn >= 0 ? 1 : 0);
    if (shownColumns > aColumnLimit)
        throw TSpreadsheetError(QStringLiteral("The list has %1 columns, but an .xls sheet holds at most %2 columns. "
                                               "Save the workbook as .xlsx instead.").arg(shownColumns).arg(aColumnLimit));
    int row = writeDataSetHead(aSource, aSink, aStyle, lineFormatColumn);
    QList<int> declared;
    for (int c = 0; c < fieldCount; ++c)
        declared << (aSource.type(c).isValid() ? aSource.type(c).id() : QMetaType::UnknownType);
    // Per line format and value kind: the format index.
    static const QString kNumberFormats[TValueCell::KindCount] = {QStringLiteral("@"), QStringLiteral("0"), QStringLiteral("0.000"),
                                                                   QStringLiteral("DD-MM-YYYY")};
    int formats[3][TValueCell::KindCount];
    for (auto &line : formats)
        std::fill(std::begin(line), std::end(line), -1);
    auto formatOf = [&](int aLine, TValueCell::TKind aKind) {
        static const QString kLines[3] = {QString(), QStringLiteral("(red)"), QStringLiteral("(yellow)")};
        int &index = formats[aLine][aKind];
        if (index < 0)
            index = aSink.addFormat(aStyle.rowFormat(kLines[aLine], kNumberFormats[aKind]));
        return index;
    };
    const double dashWidth = TNumberFormat::TextWidth(QStringLiteral("-"));
    for (; aSource.next(); ++row) {
        int line = 0;
        if (lineFormatColumn >= 0) {
            const QString lineFormat = aSource.value(lineFormatColumn).toString();
            line = lineFormat == u"(red)" ? 1 : lineFormat == u"(yellow)" ? 2 : 0;
        }
        int col = 1;
        for (int c = 0; c < fieldCount; ++c) {
            if (c == lineFormatColumn)
                continue;
            const QVariant value = aSource.value(c);
            if (value.isNull()) {
                aSink.writeMeasured(row, col++, TCell::string(QStringLiteral("-")), dashWidth);
                continue;
            }
            TValueCell out = valueCell(value, declared[c] != QMetaType::UnknownType ? declared[c] : value.metaType().id());
            out.cell.format = formatOf(line, out.kind);
            aSink.writeMeasured(row, col++, out.cell, out.width);
        }
    }
    aSink.autofit(1, fieldCount, aStyle.autofitFactor);
}

// The records of a dataset: a plain query model's query run anew, any other model row by row.
std::unique_ptr<TRecordSource> recordSource(QAbstractItemModel &aDs)
{
    if (const auto db = TQuerySource::ConnectionOf(aDs))
        return std::make_unique<TQuerySource>(static_cast<const QSqlQueryModel &>(aDs), *db);
    return std::make_unique<TModelSource>(aDs);
}
} // namespace

void TDataSetLayout::writeToBook(QAbstractItemModel &aDs, TWorkbook &aBook, int aColumnLimit) const
{
    TWorkbookSink sink(aBook);
    TModelSource source(aDs);
    writeDataSetLayout(source, sink, mStyle, aColumnLimit);
}

void TDataSetLayout::stream(QAbstractItemModel &aDs, TXlsxStreamWriter &aWriter, int aColumnLimit) const
{
    TStreamSink sink(aWriter);
    writeDataSetLayout(*recordSource(aDs), sink, mStyle, aColumnLimit);
}

QMetaType TDataSetLayout::FieldType(const QAbstractItemModel &aDs, int aColumn, const QVariant &aValue)
{
    return fieldType(aDs, aColumn, aValue);
}

void TDataSetLayout::FetchAll(QAbstractItemModel &aDs)
{
    fetchAll(aDs);
}
