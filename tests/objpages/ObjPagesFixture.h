#pragma once
// The main window logged on to a demonstration project of either engine, with helpers to read
// back what the node, equipment and drum pages wrote and to make one kind of statement fail.
#include "ObjectsFixture.h"
#include "PagesFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QTimer>

inline QSqlDatabase ProjectCon()
{
    return GlobalData->Db->SDACCon();
}

inline double RealOf(const QString &aSql)
{
    TQvxSQLQuery query(ProjectCon());
    query.setSql(aSql);
    query.open();
    return query.eof() ? -1 : query.value(0).toDouble();
}

inline QString TextOf(const QString &aSql)
{
    TQvxSQLQuery query(ProjectCon());
    query.setSql(aSql);
    query.open();
    return query.eof() ? QString() : query.asString(0);
}

// Runs aWork on the next modal dialog as soon as it is open.
inline void OnNextDialog(std::function<void(QDialog &)> aWork)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, aWork] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            aWork(*dialog);
        }
    });
    timer->start();
}

// Renders aWidget to aFile after checking that glyphs can be drawn at all.
inline bool SaveScreenshot(QWidget &aWidget, const QString &aFile)
{
    if (QFontDatabase::families().isEmpty())
        return false;
    return aWidget.grab().save(aFile);
}
