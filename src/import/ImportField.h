#pragma once
// One importable column of a data type: its database column (also the name of the statement
// parameter that carries its value), its workbook header, how it is typed, checked and looked up.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

enum class TImportDataType : std::uint8_t { Text = 1, Integer = 3, Float = 6 };

enum TImportFieldOption : unsigned {
    foNull = 1u << 0,
    foMandatory = 1u << 1, // mandatory for insert and update
    foManNew = 1u << 2,
    foManUpd = 1u << 3,
    foNum = 1u << 4,     // the sheet holds a text, the database a number
    foProtect = 1u << 5, // may not change on existing records
};
using TImportFieldOptionsSet = unsigned;

// An allowed text; for a field saved as a number, the number it stands for.
struct TLookUpItem
{
    QString text;
    int value = 0;
    bool operator==(const TLookUpItem &) const = default;
};

class TImportField
{
public:
    // aDisplayName empty: the column name in lower case.
    static std::unique_ptr<TImportField> CreateFrom(const QString &aName, const QString &aDisplayName,
                                                    TImportDataType aType, int aDecimals, int aWidth,
                                                    TImportFieldOptionsSet aOptions,
                                                    const QList<TLookUpItem> &aLookUpValues = {});

    QString dbColumnName;
    QString DisplayName;
    bool IncludeInTemplate = false;
    int SheetCol = -1; // 1-based sheet column mapped to the field, -1 when unmapped
    int Width = 0;     // 1/256 of a character; 0: derived from the display name
    TImportDataType DataType = TImportDataType::Text;
    int Decimals = 0;
    QList<TLookUpItem> LookUpValues;
    bool SavedAsNumber = false;
    bool CanBeModified = true;
    bool CanBeNull = false;
    bool IsPrimaryKey = false;
    bool MandatoryNew = false;
    bool MandatoryUpd = false;

    QStringList lookUpTexts() const;
    // The item whose text equals aText without regard to case; nullptr when none.
    const TLookUpItem *findLookUp(const QString &aText) const;
};

using TImportFieldList = std::vector<std::unique_ptr<TImportField>>;
