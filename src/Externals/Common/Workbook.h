#pragma once
// The in-memory workbook that every reader fills and every writer saves: sheets of cells with
// interned formats, column widths and the active sheet. Rows and columns count from 1.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

// A direct cell format; built-in styles of other programs are expressed through these fields.
struct TCellFormat
{
    static constexpr std::int32_t NoColor = -1;

    QString fontName;                 // empty: the workbook's default font
    double fontSize = 0;              // points; 0: default
    std::int32_t fontColor = NoColor; // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    std::int32_t fillColor = NoColor; // solid fill, 0xRRGGBB
    QString numberFormat;             // empty: General
    bool locked = true;

    bool operator==(const TCellFormat &aOther) const = default;
};
size_t qHash(const TCellFormat &aFormat, size_t aSeed = 0);

enum class TCellKind { Empty, String, Number, Boolean, Error };

struct TCell
{
    TCellKind kind = TCellKind::Empty;
    QString text;      // String: the text; Error: the error text ("#DIV/0!")
    double number = 0; // Number; Boolean: 1 or 0
    QString formula;   // without "="; the value fields hold its cached result
    int format = 0;    // index into TWorkbook::formats(); 0 is the default format

    static TCell string(const QString &aText, int aFormat = 0);
    static TCell numeric(double aValue, int aFormat = 0);
    static TCell boolean(bool aValue, int aFormat = 0);
    static TCell error(const QString &aText, int aFormat = 0);
};

// What a generated sheet carries beside its cells: comments, protection, list validations and a
// frozen pane. Only the .xlsx writer saves them; the .xls writer refuses a sheet that has any.
struct TCellComment
{
    QString text;
    QString fontName;
    double fontSize = 0; // points; 0: the writer's default
};

struct TListValidation
{
    static constexpr int MaxTitleLength = 32; // the workbook format's limit of an input title

    int firstRow = 0, lastRow = 0, column = 0;
    QString sourceFormula; // "='Master Data'!$B$2:$B$4"
    QString inputTitle;
};

struct TSheetExtras
{
    QMap<QPair<int, int>, TCellComment> comments; // by (row, column)
    bool protectedSheet = false;                  // without password; locked cells selectable
    int frozenRows = 0, frozenColumns = 0;
    QList<TListValidation> validations;

    bool isEmpty() const { return comments.isEmpty() && !protectedSheet && !frozenRows && !frozenColumns && validations.isEmpty(); }
};

class TWorksheet
{
public:
    explicit TWorksheet(const QString &aName = QString());

    const QString &name() const { return mName; }
    void setName(const QString &aName);

    void setCell(int aRow, int aCol, const TCell &aCell);
    const TCell *cell(int aRow, int aCol) const;
    TCell *cell(int aRow, int aCol);
    // Formats a cell without writing a value into it (an empty cell keeps the format).
    void setCellFormat(int aRow, int aCol, int aFormat);

    int rowCount() const;    // the last used row, 0 when empty
    int columnCount() const; // the last used column, 0 when empty
    const QMap<int, QMap<int, TCell>> &rows() const { return mRows; }

    bool hidden() const { return mHidden; }
    void setHidden(bool aHidden) { mHidden = aHidden; }

    void setColumnWidth(int aCol, double aWidthInChars);
    double columnWidth(int aCol) const; // 0: default width
    const QMap<int, double> &columnWidths() const { return mWidths; }

    TSheetExtras &extras() { return mExtras; }
    const TSheetExtras &extras() const { return mExtras; }

private:
    TSheetExtras mExtras;
    QString mName;
    QMap<int, QMap<int, TCell>> mRows;
    QMap<int, double> mWidths;
    int mColumnCount = 0;
    bool mHidden = false;
};

class TWorkbook
{
public:
    TWorkbook();

    // Applies the sheet-name rule: at most 31 characters, / \ ? [ ] * become _, : becomes .,
    // an empty name becomes one blank.
    // Control characters become _, and so does an apostrophe at either end.
    static QString ValidSheetName(const QString &aName);
    // A valid name that none of aTaken has (without regard to case): "Name (2)", "Name (3)", ...
    // cut so that the number fits in 31 characters.
    static QString UniqueSheetName(const QString &aName, const QStringList &aTaken);
    // The names as the writers save them: valid and unique.
    QStringList sheetNames() const;
    // Gives sheet aIndex (from 1) a valid name that no other sheet has.
    void renameSheet(int aIndex, const QString &aName);

    int sheetCount() const { return int(mSheets.size()); }
    TWorksheet &sheet(int aIndex); // from 1
    const TWorksheet &sheet(int aIndex) const;
    TWorksheet &addSheet(const QString &aName); // the name made valid and unique
    int sheetIndex(const QString &aName) const; // from 1, 0 when none (names compared without case)

    int activeSheet() const { return mActiveSheet; } // from 1
    void setActiveSheet(int aIndex);
    TWorksheet &active() { return sheet(mActiveSheet); }
    const TWorksheet &active() const { return sheet(mActiveSheet); }

    int addFormat(const TCellFormat &aFormat); // interned: equal formats share one index
    const TCellFormat &format(int aIndex) const;
    const QList<TCellFormat> &formats() const { return mFormats; }

    bool date1904() const { return mDate1904; }
    void setDate1904(bool aOn) { mDate1904 = aOn; }

    // What a reader met but the model does not hold ("formulas", "comments", ...): writing the
    // workbook back would lose it.
    const QStringList &lostFeatures() const { return mLostFeatures; }
    void addLostFeature(const QString &aFeature)
    {
        if (!mLostFeatures.contains(aFeature))
            mLostFeatures.append(aFeature);
    }

    // Sets the width of columns aFirst..aLast from the longest shown text of their cells
    // times aFactor (rows below aFromRow only); columns without text keep their width.
    void autofitColumns(int aSheet, int aFirst, int aLast, double aFactor, int aFromRow = 1);

    // The text a cell shows: numbers through their number format, booleans TRUE/FALSE.
    QString displayText(const TCell &aCell) const;

private:
    QList<TWorksheet> mSheets;
    QList<TCellFormat> mFormats;
    QHash<TCellFormat, int> mFormatIndex;
    int mActiveSheet = 1;
    bool mDate1904 = false;
    QStringList mLostFeatures;
};
