#pragma once
// A scripted person at the logon: the answers the logon and user dialogs give, in order, and
// what the road asked of the main window.
#include "ProjectOpener.h"

#include <QList>
#include <QPair>
#include <QStringList>

struct TOpenerScript
{
    QList<QPair<QString, QString>> logons;   // id and password per logon dialog; then Cancel
    QList<bool> autoSubmits;                 // what each logon dialog was asked to do
    QStringList prefilledIds;
    bool newUserOk = true;
    QString newUserId = QStringLiteral("ADMIN");
    QString newUserDesc = QStringLiteral("First administrator");
    QString newUserPassword = QStringLiteral("SECRET");
    int newUserDialogs = 0;
    QStringList statusTexts;
    QList<TProjectRights> rights;
    int finished = 0;
    int textsSet = 0;

    TLogonDialogs dialogs()
    {
        TLogonDialogs d;
        d.AskLogon = [this](QString &aUserId, QString &aPassword, bool aAutoSubmit) {
            prefilledIds << aUserId;
            autoSubmits << aAutoSubmit;
            if (logons.isEmpty()) {
                aUserId.clear();
                return;
            }
            const auto answer = logons.takeFirst();
            aUserId = answer.first;
            aPassword = answer.second;
        };
        d.AskNewUser = [this](QString &aUserId, QString &aUserDesc, QString &aPassword) {
            ++newUserDialogs;
            aUserId = newUserId;
            aUserDesc = newUserDesc;
            aPassword = newUserPassword;
            return newUserOk;
        };
        return d;
    }

    TProjectOpenerHooks hooks()
    {
        TProjectOpenerHooks h;
        h.SetStatusText = [this](const QString &aText) { statusTexts << aText; };
        h.EnableByRights = [this](const TProjectRights &aRights) { rights << aRights; };
        h.SetText = [this] { ++textsSet; };
        h.Finish = [this] { ++finished; };
        return h;
    }
};
