#include "DBUtils.h"

#include "DbError.h"
#include "QvxSQLQuery.h"

QString TDBUtils::GetString(const QSqlDatabase &AConnection, const QString &ASql)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(ASql);
    query.open();
    return query.eof() ? QString() : query.asRawString(query.fieldName(0));
}

QString TDBUtils::GetString(const QSqlDatabase &AConnection, const QString &ASql, const QString &AParam)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(ASql);
    query.setParamByIndex(0, AParam);
    query.open();
    if (query.eof())
        throw TDbError(TDbErrorKind::Statement, QStringLiteral("Record Count = 0 ??"), {}, ASql);
    return query.asRawString(query.fieldName(0));
}

void TDBUtils::Load(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb, bool AddBlank,
                    TItemForm aForm)
{
    const int remembered = cmb.ItemIndex;
    TQvxSQLQuery query(AConnection);
    query.setSql(ASql);
    cmb.Texts.clear();
    cmb.Values.clear();
    cmb.ItemIndex = -1;
    query.open();
    if (AddBlank) {
        cmb.Texts << (aForm == TItemForm::FirstField ? QStringLiteral(" = ") : QString());
        cmb.Values << QString();
    }
    const bool twoColumns = query.fieldCount() == 2;
    for (; !query.eof(); query.next()) {
        const QString first = query.asRawString(query.fieldName(0));
        const QString second = twoColumns ? query.asRawString(query.fieldName(1)) : first;
        switch (aForm) {
        case TItemForm::FirstField: cmb.Texts << first; break;
        case TItemForm::NameValue: cmb.Texts << first + QStringLiteral("  ") + second; break;
        case TItemForm::ShownAndStored: cmb.Texts << (twoColumns ? first + QLatin1Char(' ') + second : first); break;
        }
        cmb.Values << first;
    }
    if (remembered < cmb.Texts.size())
        cmb.ItemIndex = remembered;
}

void TDBUtils::LoadDataToComboBox(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb, bool AddBlank)
{
    Load(AConnection, ASql, cmb, AddBlank, TItemForm::FirstField);
}

void TDBUtils::LoadDataToComboBoxNameValue(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb,
                                           bool AddBlank)
{
    Load(AConnection, ASql, cmb, AddBlank, TItemForm::NameValue);
}

void TDBUtils::LoadDataToAdvCombobox(const QSqlDatabase &AConnection, const QString &ASql, TComboItems &cmb,
                                     bool AddBlank)
{
    Load(AConnection, ASql, cmb, AddBlank, TItemForm::ShownAndStored);
}
