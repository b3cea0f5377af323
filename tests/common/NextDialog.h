#pragma once
// Driving modal dialogs from a test: work done on the next one as soon as it is open, and
// windows rendered to PNG files to be looked at.
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QTimer>

#include <functional>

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
