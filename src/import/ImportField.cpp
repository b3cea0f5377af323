/*
 * Builds field descriptions from a compact set of option flags and searches their lookup values by
 * text.
 */
#include "ImportField.h"

std::unique_ptr<TImportField> TImportField::CreateFrom(const QString &aName, const QString &aDisplayName,
                                                       TImportDataType aType, int aDecimals, int aWidth,
                                                       TImportFieldOptionsSet aOptions,
                                                       const QList<TLookUpItem> &aLookUpValues)
{
    auto field = std::make_unique<TImportField>();
    field->dbColumnName = aName;
    field->DisplayName = aDisplayName.isEmpty() ? aName.toLower() : aDisplayName;
    field->DataType = aType;
    field->Decimals = aDecimals;
    field->Width = aWidth;
    field->LookUpValues = aLookUpValues;
    // The flags become separate booleans: foMandatory sets both mandatory members, while foManNew
    // and foManUpd set one each. foProtect is inverted, so a field is modifiable unless it is
    // given.
    field->CanBeNull = aOptions & foNull;
    field->MandatoryNew = aOptions & (foMandatory | foManNew);
    field->MandatoryUpd = aOptions & (foMandatory | foManUpd);
    field->SavedAsNumber = aOptions & foNum;
    field->CanBeModified = !(aOptions & foProtect);
    return field;
}

QStringList TImportField::lookUpTexts() const
{
    QStringList texts;
    texts.reserve(LookUpValues.size());
    for (const TLookUpItem &item : LookUpValues)
        texts << item.text;
    return texts;
}

const TLookUpItem *TImportField::findLookUp(const QString &aText) const
{
    // The first match wins when texts differ only in case. The pointer refers into LookUpValues
    // and holds only while that list is unchanged.
    for (const TLookUpItem &item : LookUpValues)
        if (item.text.compare(aText, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}
