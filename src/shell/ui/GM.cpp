#include "GM.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

TGM *GM = nullptr;

namespace {
// The program's pictures come from the style's standard set, in this order; windows refer to
// them by index, so entries are only ever added at the end.
const QList<QStyle::StandardPixmap> &pictureOrder()
{
    static const QList<QStyle::StandardPixmap> order = {
        QStyle::SP_DialogOpenButton,   // 0 open project
        QStyle::SP_DialogSaveButton,   // 1 save
        QStyle::SP_FileIcon,           // 2 new
        QStyle::SP_FileLinkIcon,       // 3 copy
        QStyle::SP_TrashIcon,          // 4 delete
        QStyle::SP_FileDialogDetailedView, // 5 edit
        QStyle::SP_BrowserReload,      // 6 refresh
        QStyle::SP_DriveFDIcon,        // 7 export
        QStyle::SP_ComputerIcon,       // 8 3D view
        QStyle::SP_DirIcon,            // 9 folder
        QStyle::SP_DirOpenIcon,        // 10 open folder
        QStyle::SP_FileDialogListView, // 11 list
        QStyle::SP_FileDialogContentsView, // 12 contents
        QStyle::SP_FileDialogInfoView, // 13 information
        QStyle::SP_MessageBoxInformation, // 14
        QStyle::SP_MessageBoxWarning,  // 15
        QStyle::SP_MessageBoxCritical, // 16
        QStyle::SP_MessageBoxQuestion, // 17
        QStyle::SP_DialogOkButton,     // 18
        QStyle::SP_DialogCancelButton, // 19
        QStyle::SP_DialogHelpButton,   // 20 help
        QStyle::SP_DialogApplyButton,  // 21
        QStyle::SP_DialogResetButton,  // 22
        QStyle::SP_ArrowUp,            // 23
        QStyle::SP_ArrowDown,          // 24
        QStyle::SP_ArrowLeft,          // 25
        QStyle::SP_ArrowRight,         // 26
        QStyle::SP_FileDialogNewFolder, // 27
        QStyle::SP_DriveNetIcon,       // 28 network
        QStyle::SP_ArrowDown,          // 29 web update (download)
        QStyle::SP_MediaPlay,          // 30 start
        QStyle::SP_MediaStop,          // 31 stop
    };
    return order;
}

TImageList standardPictures(const QSize &aSize)
{
    TImageList list;
    list.size = aSize;
    QStyle *style = QApplication::style();
    for (QStyle::StandardPixmap picture : pictureOrder())
        list.images.append(QIcon(style->standardIcon(picture).pixmap(aSize)));
    return list;
}
} // namespace

TGM::TGM(QObject *aParent)
    : QObject(aParent)
{
    SmallImages = standardPictures(QSize(16, 16));
    LargeImages = standardPictures(QSize(24, 24));
    MakeDisabledImages(SmallImages, SmallDisabledImages);
    MakeDisabledImages(LargeImages, LargeDisabledImages);
    TerminalImages.size = QSize(30, 30);
    ImageListRoute.size = QSize(80, 25);
    GM = this;
}

TGM::~TGM()
{
    if (GM == this)
        GM = nullptr;
}

void TGM::MakeDisabledImages(const TImageList &aSource, TImageList &aTarget)
{
    aTarget.images.clear();
    aTarget.size = aSource.size;
    for (const QIcon &image : aSource.images)
        aTarget.images.append(QIcon(image.pixmap(aSource.size, QIcon::Disabled)));
}

void TGM::ThemeControlbar(QWidget *aControlBar)
{
    for (QToolBar *toolbar : aControlBar->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        ThemeToolbar(toolbar);
}

void TGM::ThemeToolbar(QToolBar *aToolbar)
{
    for (QToolButton *button : aToolbar->findChildren<QToolButton *>())
        button->setAutoRaise(true);
}

void TGM::UpdateSpeedButtonImage(QAbstractButton *aButton, int aIndex)
{
    if (!SmallImages.contains(aIndex))
        return;
    QIcon icon;
    icon.addPixmap(SmallImages.icon(aIndex).pixmap(SmallImages.size), QIcon::Normal);
    icon.addPixmap(SmallDisabledImages.icon(aIndex).pixmap(SmallImages.size), QIcon::Disabled);
    aButton->setIcon(icon);
}
