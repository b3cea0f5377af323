#pragma once
// The BIFF8 workbook stream of a workbook model, record by record, and the OLE2 file around it.
// The model is taken as it is: the checks of what an .xls can hold come before.
#include "Workbook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

class TBiffWriter
{
public:
    explicit TBiffWriter(const TWorkbook &aBook);
    // Writes the whole file through a temporary copy; throws TSpreadsheetError when it cannot.
    void save(const QString &aFileName);

private:
    // What the cell formats refer to: font and number format records, palette entries.
    struct TFormatRefs
    {
        QList<int> font;
        QList<int> number;
        QList<int> fill; // -1 without a fill
    };

    void record(quint16 aType, const QByteArray &aData);
    void writeBof(int aType);
    void writeGlobals();
    void writeSettings();
    TFormatRefs writeFonts(QMap<QString, int> &aCustomFormats);
    void writeNumberFormats(const QMap<QString, int> &aCustomFormats);
    void writeCellFormats(const TFormatRefs &aRefs);
    void writePalette();
    void writeBoundSheets();
    void collectStrings();
    void writeSharedStrings();
    void writeSheet(int aSheet);
    void writeDimensionsAndWidths(const TWorksheet &aSheet);
    void writeCells(const TWorksheet &aSheet);
    void writeWindow2(int aSheet);
    // The palette index of aRgb, which takes a free entry when the palette lacks it.
    int paletteIndex(std::int32_t aRgb);

    const TWorkbook &mBook;
    QByteArray mOut;
    QList<quint32> mPalette;
    int mNextFreeColor = 55;
    QList<qsizetype> mSheetOffsetFields; // where each BOUNDSHEET holds its sheet's offset
    QHash<QString, quint32> mStringIndex;
    QStringList mStrings;
    quint32 mStringTotal = 0;
};
