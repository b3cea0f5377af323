#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int MaxPairs = 4;

QLabel *PictureLabel(const QString &aBitmapFile)
{
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("AboutPicture"));
    picture->setAlignment(Qt::AlignCenter);
    if (QFileInfo(aBitmapFile).isFile()) {
        QImageReader reader(aBitmapFile, "bmp");
        const QImage image = reader.read();
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(image));
    }
    return picture;
}
} // namespace

TAboutBox::TAboutBox(QWidget *aParent, const QString &aCaption, const QString &aBitmapFile,
                     const TAboutPairs &aPairs, const QString &aOkCaption)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(aCaption);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PictureLabel(aBitmapFile));

    // The window takes the height of the pairs given, so missing pairs leave no gap.
    auto *pairs = new QFormLayout;
    int shown = 0;
    for (const auto &[label, value] : aPairs) {
        if (label.isEmpty() || shown == MaxPairs)
            continue;
        auto *valueLabel = new QLabel(QStringLiteral(": ") + value);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        pairs->addRow(new QLabel(label), valueLabel);
        ++shown;
    }
    layout->addLayout(pairs);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(aOkCaption, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowAboutBox(QWidget *aParent, const QString &aCaption, const QString &aBitmapFile,
                  const TAboutPairs &aPairs, const QString &aOkCaption)
{
    TAboutBox box(aParent, aCaption, aBitmapFile, aPairs, aOkCaption);
    box.exec();
}
