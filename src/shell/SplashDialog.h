#pragma once
// The borderless start-up picture, sized to its bitmap.
#include <QPixmap>
#include <QWidget>

class TSplashDialog : public QWidget
{
    Q_OBJECT
public:
    // The splash for aFileName, or null when the file is missing or holds no readable picture.
    static TSplashDialog *CreateSplash(const QString &aFileName);

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    explicit TSplashDialog(const QPixmap &aPicture);

    QPixmap FPicture;
};
