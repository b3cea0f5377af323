#include "SplashDialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

TSplashDialog *TSplashDialog::CreateSplash(const QString &aFileName)
{
    if (!QFileInfo(aFileName).isFile())
        return nullptr;
    // The ".spl" name hides a plain BMP; name the format so the odd suffix does not matter.
    QImageReader reader(aFileName, "bmp");
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    return new TSplashDialog(QPixmap::fromImage(image));
}

TSplashDialog::TSplashDialog(const QPixmap &aPicture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FPicture(aPicture)
{
    setObjectName(QStringLiteral("SplashDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(FPicture.deviceIndependentSize().toSize());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplashDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, FPicture);
}
