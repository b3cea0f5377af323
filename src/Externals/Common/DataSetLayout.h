#pragma once
// A dataset in the export layout: head line, record count, header row, then one row per record
// in the formats of its kind of value and line format, with the columns fitted to their texts.
// Written into a workbook's active sheet, or streamed into an .xlsx writer.
#include "Workbook.h"

#include <QMetaType>

#include <functional>

class QAbstractItemModel;
class TXlsxStreamWriter;

// The formats and choices of the layout, given by the exporter.
struct TDataSetStyle
{
    QString headLine;        // none when empty
    bool recordCount = false;
    bool rowHeader = false;
    TCellFormat headLineFormat;
    TCellFormat textFormat;
    TCellFormat headerFormat;
    std::function<TCellFormat(const QString &aLineFormat, const QString &aNumberFormat)> rowFormat;
    QString lineFormatField; // the label of the column that gives a row its line format
    double autofitFactor = 1.0;
};

class TDataSetLayout
{
public:
    explicit TDataSetLayout(TDataSetStyle aStyle) : mStyle(std::move(aStyle)) {}

    // Refuses a dataset of more shown columns than aColumnLimit before writing a cell.
    void writeToBook(QAbstractItemModel &aDs, TWorkbook &aBook, int aColumnLimit) const;
    // A plain query model's query runs anew forward only, so no record stays in memory.
    void stream(QAbstractItemModel &aDs, TXlsxStreamWriter &aWriter, int aColumnLimit) const;

    // headerData(TDataSetRole::FieldType), the query's record, or the type of aValue.
    static QMetaType FieldType(const QAbstractItemModel &aDs, int aColumn, const QVariant &aValue);
    static void FetchAll(QAbstractItemModel &aDs);

private:
    TDataSetStyle mStyle;
};
