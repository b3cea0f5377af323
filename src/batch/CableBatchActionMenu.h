#pragma once
// The Action menu of the cable batch dialog: each entry works on the ticked cables. Entries whose
// action is not there yet stay disabled; the others follow the user's rights each time the
// menu opens.
#include "BatchCable.h"
#include "CableBatchMenuHost.h"
#include "CableBatchPrint.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class TDbCableTag;

class TCableBatchActionMenu : public QObject
{
    Q_OBJECT
public:
    // aHost is a QObject and owns the menu.
    explicit TCableBatchActionMenu(TCableBatchMenuHost &aHost);
    ~TCableBatchActionMenu() override;

    void UpdateEnabled();
    QAction *Entry(const QString &aCaption) const;

    void RouteClick();
    void OptimizeClick();
    void UnrouteClick();
    void DeleteClick();
    void ChangeTypeClick();
    void ChangeStatusClick();
    void ChangeSystemClick();
    void ChangeNumericalClick();
    void ChangeNodesClick();
    void PrintClick(TCableReportKind aKind);
    // The cable list PDF of the ticked cables; the batch window closes once it is written.
    void CableListReportClick();
    // The site-work template listing the highlighted cables, in list order.
    void PulledCardTemplateClick();
    void GenerateWiresClick();
    void RemoveViaNodesClick();
    void InstallationMethodClick(int aMethod, const QString &aCaption);
    void DrumsClick();

    // Asks for the folder of the batch print, starting at aStart; empty when cancelled.
    std::function<QString(const QString &aStart)> AskFolder;

    QMenu *Menu = nullptr;

private:
    QAction *Add(const QString &aCaption, void (TCableBatchActionMenu::*aHandler)() = nullptr);
    // A working entry of aMenu that runs aHandler.
    QAction *AddTo(QMenu *aMenu, const QString &aCaption, const std::function<void()> &aHandler);
    QMenu *AddSubmenu(const QString &aCaption);
    void AddPrintEntries();
    void AddInstallationMethodEntries();
    QString AskFolderWithDialog(const QString &aStart);
    // The ticked cables; false with "No cables selected" when none is ticked.
    bool Ticked(std::vector<TBatchCable> &aCables) const;
    void Refresh();
    // Opens a change dialog on the ticked cables and refreshes when it closed with Ok.
    void ChangeWith(const std::function<int(const std::vector<TDbCableTag *> &)> &aShow);

    TCableBatchMenuHost &FHost;
    QList<QAction *> FWorking;
};
