/*
 * Stacks the object pages and a start page in one widget and keeps a slot per page kind with the
 * page, its tab and its layout name. Dock fills a slot and restores the list's columns,
 * SaveLayouts writes them back, and the Active methods find the slot whose tab is in front. The
 * pages must all be docked before SaveLayouts runs.
 */
#include "MainWindowPages.h"

#include "ObjectPage.h"
#include "VirtualTreeUtil.h"

#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

TMainWindowPages::TMainWindowPages()
{
    FPages = new QStackedWidget;
    FPages->setObjectName(QStringLiteral("PageControl"));
    StartPage = new QWidget;
    StartPage->setObjectName(QStringLiteral("StartPage"));
    // Added first and given no slot, so ActiveSlot finds nothing while it is in front.
    FPages->addWidget(StartPage);
}

void TMainWindowPages::Dock(TPageKind aKind, TObjectPage *aPage, const QString &aTabName, const QString &aLayoutName,
                            const QString &aGridColumnsFile)
{
    auto *tab = new QWidget;
    tab->setObjectName(aTabName);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aPage);
    FPages->addWidget(tab);
    // The slot index is the page kind, whatever order the pages are docked in.
    Slot(aKind) = {aPage, tab, aLayoutName};
    if (QTreeView *list = aPage->ListView())
        TVirtualTreeUtil::LoadGridColumns(list, aGridColumnsFile, aLayoutName);
}

void TMainWindowPages::SaveLayouts(const QString &aGridColumnsFile) const
{
    for (TPageKind kind : {TPageKind::Cables, TPageKind::Cableways, TPageKind::Nodes, TPageKind::Equipment,
                           TPageKind::Drums})
        if (QTreeView *list = Slot(kind).page->ListView())
            TVirtualTreeUtil::SaveGridColumns(list, aGridColumnsFile, Slot(kind).layoutName);
}

std::array<TObjectPage *, PageKindCount> TMainWindowPages::All() const
{
    std::array<TObjectPage *, PageKindCount> pages{};
    for (size_t i = 0; i < FSlots.size(); ++i)
        pages[i] = FSlots[i].page;
    return pages;
}

const TMainWindowPages::TSlot *TMainWindowPages::ActiveSlot() const
{
    for (const TSlot &slot : FSlots)
        if (slot.tab == FPages->currentWidget())
            return &slot;
    return nullptr;
}

TPageKind TMainWindowPages::ActiveKind() const
{
    const TSlot *active = ActiveSlot();
    // The distance from the first slot is the kind: slot 3 gives Nodes.
    return active ? static_cast<TPageKind>(active - FSlots.data()) : TPageKind::Cables;
}

TObjectPage *TMainWindowPages::ActivePage() const
{
    const TSlot *active = ActiveSlot();
    return active ? active->page : nullptr;
}

void TMainWindowPages::Show(TPageKind aKind)
{
    FPages->setCurrentWidget(Slot(aKind).tab);
}

void TMainWindowPages::ShowStartPage()
{
    FPages->setCurrentWidget(StartPage);
}
