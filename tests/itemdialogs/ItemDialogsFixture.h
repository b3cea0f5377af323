#pragma once
// The demonstration project of either engine opened by its administrator, with the rights of the
// logged-on user changeable and the few statements the dialog tests use to look at the data.
#include "ModalDriver.h"
#include "SettingsFixture.h"

#include <QSqlQuery>

// A picture of aWidget at its present size for a person to look at.
inline void SaveWindowShot(QWidget *aWidget, const QString &aName)
{
    QVERIFY(!QFontDatabase::families().isEmpty());
    aWidget->show();
    QVERIFY(aWidget->grab().save(QStringLiteral("/tmp/") + aName));
}

class TItemDialogsFixture : public TSettingsFixture
{
public:
    using TSettingsFixture::TSettingsFixture;

    TRecordingUserInterface &ui() { return *fixture.ui; }

    // The logged-on user gets these permissions ("FA", "TA", "NA" or none).
    void setRights(const QString &aPermissions)
    {
        auto user = std::make_unique<TDbUser>();
        user->SetUserData(QStringLiteral("TESTER"), QStringLiteral("Test user"), QStringLiteral("PW"), aPermissions);
        GlobalData->User = std::move(user);
    }

    void exec(const QString &aSql, const QStringList &aValues = {})
    {
        TQvxSQLQuery query(db().SDACCon());
        query.setSql(aSql.contains(QLatin1String("%now")) ? QString(aSql).replace(QLatin1String("%now"), db().dialect().now()) : aSql);
        const QStringList names = query.paramNames();
        for (int i = 0; i < names.size(); ++i)
            query.setStringParam(names.at(i), aValues.value(i));
        try {
            query.exec();
        } catch (const TDbError &error) {
            qWarning("fixture statement failed: %s", qPrintable(error.message()));
            throw;
        }
    }

    int count(const QString &aSql, const QString &aParam = {})
    {
        return aParam.isNull() ? TQvxSQLQuery::GetInt(db().SDACCon(), aSql)
                               : TQvxSQLQuery::GetInt(db().SDACCon(), aSql, aParam);
    }

    QString text(const QString &aSql, const QString &aParam)
    {
        TQvxSQLQuery query(db().SDACCon());
        query.setSql(aSql);
        query.setStringParam(query.paramNames().value(0), aParam);
        query.open();
        return query.eof() ? QStringLiteral("(none)") : query.asString(0);
    }

    QString lastMessage() { return ui().messages.isEmpty() ? QString() : ui().messages.last(); }
};
