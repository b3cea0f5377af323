#pragma once
// The main window's object pages on hidden tabs over a start page: which page is in front, and
// the column layouts of the pages' lists, kept in "GridColumns.ini".
#include "PageKind.h"

#include <QString>

#include <array>

class QStackedWidget;
class QWidget;
class TObjectPage;

class TMainWindowPages
{
public:
    // The tabs' holder, for the window to take as its central widget.
    TMainWindowPages();
    QStackedWidget *Widget() const { return FPages; }

    // aPage on a tab of its own, its list laid out as the section aLayoutName of aGridColumnsFile says.
    void Dock(TPageKind aKind, TObjectPage *aPage, const QString &aTabName, const QString &aLayoutName,
              const QString &aGridColumnsFile);
    void SaveLayouts(const QString &aGridColumnsFile) const;

    TObjectPage *Page(TPageKind aKind) const { return Slot(aKind).page; }
    // Every page, in the order of the page kinds.
    std::array<TObjectPage *, PageKindCount> All() const;
    // The page in front; Cables while the start page is.
    TPageKind ActiveKind() const;
    TObjectPage *ActivePage() const;
    void Show(TPageKind aKind);
    void ShowStartPage();

private:
    struct TSlot
    {
        TObjectPage *page = nullptr;
        QWidget *tab = nullptr;
        QString layoutName;   // the list's section in "GridColumns.ini"
    };
    TSlot &Slot(TPageKind aKind) { return FSlots[static_cast<size_t>(aKind)]; }
    const TSlot &Slot(TPageKind aKind) const { return FSlots[static_cast<size_t>(aKind)]; }
    const TSlot *ActiveSlot() const;

    QStackedWidget *FPages = nullptr;
    QWidget *StartPage = nullptr;
    std::array<TSlot, PageKindCount> FSlots;
};
