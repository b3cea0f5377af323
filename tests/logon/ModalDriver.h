#pragma once
// Drives modal dialogs in tests: a step queued here runs on the next modal window of the given
// class once it is on screen, as a person would act on it.
#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

template <class Dialog>
void WhenModal(std::function<void(Dialog *)> aStep, int aTriesLeft = 200)
{
    QTimer::singleShot(10, [aStep, aTriesLeft] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            aStep(dialog);
            return;
        }
        if (aTriesLeft > 0)
            WhenModal<Dialog>(aStep, aTriesLeft - 1);
        else
            qWarning("no modal %s appeared", Dialog::staticMetaObject.className());
    });
}

// Saves a picture of aWidget for a person to look at; fails when no font could draw its texts.
inline void SaveScreenshot(QWidget *aWidget, const QString &aName)
{
    QVERIFY(!QFontDatabase::families().isEmpty());
    aWidget->adjustSize();
    QVERIFY(aWidget->grab().save(QStringLiteral("/tmp/") + aName));
}
