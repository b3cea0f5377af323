#pragma once
// Class operations that read single values and fill selection lists from a statement on any
// connection. The selection lists are widget-free: the GUI shows the items a loader fills.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The items of a selection box: shown texts, stored values (the texts where a box keeps none)
// and the selected index (-1: none).
struct TComboItems
{
    QStringList Texts;
    QStringList Values;
    int ItemIndex = -1;
};

class TDBUtils
{
public:
    // Field 0 of the first row as text; empty without a row.
    static QString GetString(const QSqlDatabase &AConnection, const QString &ASql);
    // The same with the first parameter set to AParam; a result without rows raises
    // TDbError "Record Count = 0 ??".
    static QString GetString(const QSqlDatabase &AConnection, const QString &ASql, const QString &AParam);
    // Items := field 0 of every row; with AddBlank a first item " = ".
    static void LoadDataToComboBox(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb, bool AddBlank);
    // Items := field 0, two blanks, field 1 (field 0 twice unless the result has exactly two
    // columns); with AddBlank a first empty item.
    static void LoadDataToComboBoxNameValue(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb,
                                            bool AddBlank);
    // Shown: field 0, a blank and field 1 with exactly two columns, else field 0; stored: field 0;
    // with AddBlank a first item with empty text and value.
    static void LoadDataToAdvCombobox(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb,
                                      bool AddBlank);

private:
    enum class TItemForm { FirstField, NameValue, ShownAndStored };
    static void Load(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb, bool AddBlank,
                     TItemForm aForm);
};
