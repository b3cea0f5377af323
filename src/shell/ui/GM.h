#pragma once
// The GUI module: the icon lists that menus, tool bars and lists of every window use, by index,
// their greyed "disabled" copies, and one drawing style for tool bars. Created once at program
// start, before the main window (global GM).
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>

class QAbstractButton;
class QToolBar;
class QWidget;

// One list of same-sized pictures, addressed by index as the windows do.
struct TImageList
{
    QSize size;
    QList<QIcon> images;

    int count() const { return images.size(); }
    bool contains(int aIndex) const { return aIndex >= 0 && aIndex < images.size(); }
    QIcon icon(int aIndex) const { return contains(aIndex) ? images.at(aIndex) : QIcon(); }
};

class TGM : public QObject
{
    Q_OBJECT
public:
    // Indexes of the large pictures that other windows name.
    static constexpr int LargeWebUpdateImage = 29;

    explicit TGM(QObject *aParent = nullptr);
    ~TGM() override;

    TImageList SmallImages;         // 16 x 16
    TImageList LargeImages;         // 24 x 24
    TImageList SmallDisabledImages; // greyed copies of SmallImages
    TImageList LargeDisabledImages; // greyed copies of LargeImages
    TImageList TerminalImages;      // 30 x 30
    TImageList ImageListRoute;      // 80 x 25

    // Fills aTarget with the greyed copies of aSource, index for index.
    static void MakeDisabledImages(const TImageList &aSource, TImageList &aTarget);

    // The common tool-bar style for every tool bar directly inside aControlBar.
    void ThemeControlbar(QWidget *aControlBar);
    // Flat buttons in the common style.
    void ThemeToolbar(QToolBar *aToolbar);
    // The small picture at aIndex, with its greyed copy when disabled; nothing for an index
    // outside the list.
    void UpdateSpeedButtonImage(QAbstractButton *aButton, int aIndex);
};

// The one GUI module while it exists.
extern TGM *GM;
