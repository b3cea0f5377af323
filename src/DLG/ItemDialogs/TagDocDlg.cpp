#include "TagDocDlg.h"

#include "AccessRights.h"
#include "DbCableTagTable.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "DesktopOpener.h"
#include "DialogButtons.h"
#include "FileLinkDlg.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "ProgramLauncher.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {
TDbTagDocTable &Docs()
{
    return GlobalData->Db->Table<TDbTagDocTable>();
}
} // namespace

QString JoinDocParam(const QString &aFileType, const QString &aSwitches)
{
    return QuoteField(aFileType) + u'#' + QuoteField(aSwitches);
}

void SplitDocParam(const QString &aParam, QString &aFileType, QString &aSwitches)
{
    QString rest = aParam;
    ExtractQuotedField(rest, QLatin1Char('#'), aFileType);
    aSwitches = rest;
    if (aSwitches.startsWith(QLatin1Char('"'))) {
        QString field;
        ExtractQuotedField(rest, QLatin1Char('#'), field);
        aSwitches = field;
    }
}

QString OpenLinkedDocument(const QString &aStoredPath, const TDocumentPathMap &aPathMap)
{
    const QString stored = TrimText(aStoredPath);
    if (stored.isEmpty())
        return TranslateText(QStringLiteral("No file to show"));
    const QString local = aPathMap.LocalPath(stored);
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return TranslateText(QStringLiteral("Can't find file")) + QStringLiteral(" :") + stored;
    if (IsProgramFile(local))
        return TranslateText(QStringLiteral("The document is a program and is not opened")) + QStringLiteral(" :") + stored;
    if (!OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath())))
        return TranslateText(QStringLiteral("No program is set up to open this file")) + QStringLiteral(" :") + stored;
    return {};
}

QString TagDocCategory(TCategory aCat)
{
    switch (aCat) {
    case TCategory::caCable: return QStringLiteral("CABLE");
    case TCategory::caEqu: return QStringLiteral("PL");
    default: return {};
    }
}

TTagDocDialog::TTagDocDialog(const QString &aCategory, int aSeqNo, const QString &aName, TDocumentPathMap aPathMap,
                             QWidget *aParent)
    : QDialog(aParent), Category(aCategory), SeqNo(aSeqNo), ObjectName(aName), FPathMap(std::move(aPathMap))
{
    setWindowTitle(TranslateText(QStringLiteral("List of attached documents")) + QStringLiteral(" (") + aName + u')');
    ToolBar = new QToolBar(this);
    NewAct = AddToolAction(ToolBar, "New", "New | Add new document attachment", [this] { NewClick(); });
    EditAct = AddToolAction(ToolBar, "Edit", "Edit| Edit the selected document attachment", [this] { EditClick(); });
    DeleteAct = AddToolAction(ToolBar, "Delete", "Delete| Delete the selected document attachment",
                              [this] { DeleteClick(); });
    ShowAct = AddToolAction(ToolBar, "Show", "Show| Show the selected document", [this] { ShowClick(); });

    Grid = new QTableWidget(0, 2, this);
    Grid->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Description")), TranslateText(QStringLiteral("Path"))});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 220);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TTagDocDialog::EditClick);
    connect(Grid, &QTableWidget::itemSelectionChanged, this, &TTagDocDialog::EnableButtons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(Grid, 1);
    resize(640, 300);
    LoadData();
}

void TTagDocDialog::LoadData()
{
    DocList = Docs().LoadTableByTag(SeqNo, Category);
    Grid->clearContents();
    Grid->setRowCount(std::max<int>(1, int(DocList.size())));
    for (int row = 0; row < int(DocList.size()); ++row) {
        Grid->setItem(row, 0, new QTableWidgetItem(DocList[row]->DESCRIPTION));
        Grid->setItem(row, 1, new QTableWidgetItem(DocList[row]->FILE_NAME));
    }
    if (!DocList.empty())
        Grid->selectRow(0);
    EnableButtons();
}

void TTagDocDialog::EnableButtons()
{
    const bool hasDoc = !DocList.empty();
    ShowAct->setEnabled(hasDoc);
    NewAct->setEnabled(HasNormalAccess());
    EditAct->setEnabled(hasDoc && HasNormalAccess());
    DeleteAct->setEnabled(hasDoc && HasNormalAccess());
}

TDBTagDoc *TTagDocDialog::SelectedDoc() const
{
    const int row = Grid->currentRow();
    return row >= 0 && row < int(DocList.size()) ? DocList[row].get() : nullptr;
}

void TTagDocDialog::NewClick()
{
    if (!HasNormalAccess())
        return;
    QString fileType, desc, path, switches;
    if (!ShowFileLinkDialog(fileType, desc, path, switches))
        return;
    Docs().Add(SeqNo, path, desc, JoinDocParam(fileType, switches), Category);
    LoadData();
}

void TTagDocDialog::EditClick()
{
    TDBTagDoc *doc = SelectedDoc();
    if (!doc || !HasNormalAccess())
        return;
    QString fileType, switches;
    SplitDocParam(doc->PARAM, fileType, switches);
    QString desc = doc->DESCRIPTION, path = doc->FILE_NAME;
    if (!ShowFileLinkDialog(fileType, desc, path, switches))
        return;
    Docs().Update(SeqNo, doc->FILE_NO, path, desc, JoinDocParam(fileType, switches), Category);
    LoadData();
}

void TTagDocDialog::DeleteClick()
{
    TDBTagDoc *doc = SelectedDoc();
    if (!doc || !HasNormalAccess())
        return;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Do you want to delete this document attachment"))))
        return;
    Docs().Delete(SeqNo, doc->FILE_NO, Category);
    LoadData();
}

void TTagDocDialog::ShowClick()
{
    const TDBTagDoc *doc = SelectedDoc();
    const QString message = OpenLinkedDocument(doc ? doc->FILE_NAME : QString(), FPathMap);
    if (!message.isEmpty())
        InfoDlg(message);
}

void ShowTagDocDialog(TCategory aCat, int aSeqNo)
{
    const QString category = TagDocCategory(aCat);
    if (category.isEmpty())
        return;
    QString name;
    try {
        if (aCat == TCategory::caCable) {
            if (const auto cable = GlobalData->Db->CableTag().GetBySeqNo(aSeqNo))
                name = cable->CABLE_NAME;
        } else if (const auto tag = GlobalData->Db->Table<TDbTagTable>().GetBySeqNo(aSeqNo)) {
            name = tag->TAG_NO;
        }
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    if (name.isEmpty())
        return;
    TTagDocDialog dialog(category, aSeqNo, name, TDocumentPathMap::FromIniFile(GlobalData->UserIniFile()),
                         DialogOwnerWindow());
    dialog.exec();
}
