/*
 * Finds tags by number and lets the user pick one, whose key goes back to the caller.
 * ShowTagSelectDialog runs the dialog modally, Search loads the matching tags and fills the model
 * with a row and a key for each tag it keeps, and OkClick turns the current row into TagSeqNo.
 * TagSeqNo counts only once IsOk is set, so a cancelled dialog gives the caller -1.
 */
#include "TagSelectDlg.h"

#include "DbTagTable.h"
#include "DialogButtons.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "ListViewRoutines.h"
#include "LogonWidgets.h"
#include "RecordListModel.h"
#include "SpreadsheetRoutines.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserFormPos.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

// The widgets and the model belong to the dialog through Qt's parent links, so the destructor need
// not free them. No tags are loaded here; the list stays empty until the first Search.
TTagSelectDialog::TTagSelectDialog(bool aNonCables, QWidget *aParent)
    : QDialog(aParent), NonCables(aNonCables)
{
    setObjectName(QStringLiteral("TagSelectDialog"));
    setWindowTitle(TranslateText(QStringLiteral("Tag select")));
    ToolBar = new QToolBar(this);
    ExcelAct = ToolBar->addAction(TranslateText(QStringLiteral("Export to Excel")));
    SearchAct = ToolBar->addAction(TranslateText(QStringLiteral("Search")));
    connect(ExcelAct, &QAction::triggered, this, &TTagSelectDialog::ExcelClick);
    connect(SearchAct, &QAction::triggered, this, &TTagSelectDialog::Search);
    auto *group = new QGroupBox(TranslateText(QStringLiteral("Search")), this);
    TagNoEdit = new QLineEdit(group);
    TagNoEdit->setMaxLength(26);
    SetUpperCaseInput(TagNoEdit);
    connect(TagNoEdit, &QLineEdit::returnPressed, this, &TTagSelectDialog::Search);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(new QLabel(TranslateText(QStringLiteral("Tagno.")), group));
    groupLayout->addWidget(TagNoEdit, 1);

    Model = new TRecordListModel({{TranslateText(QStringLiteral("Tagno."))}, {TranslateText(QStringLiteral("Description"))}},
                                 this);
    ListView = new QTreeView(this);
    ListView->setModel(Model);
    TVirtualTreeUtil::SetupVirtualStringTree(ListView, false);
    ListView->header()->setSectionsClickable(true);
    connect(ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int aColumn) { SortListViewByColumn(FSort, aColumn, ListView); });
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setColumnWidth(0, 200);
    ListView->setColumnWidth(1, 120);
    connect(ListView, &QTreeView::doubleClicked, this, &TTagSelectDialog::OkClick);
    StatusLine = new QLabel(this);

    QDialogButtonBox *buttons = OkCancelButtons(this, OkBtn, CancelBtn, [this] { OkClick(); });
    // Enter in the tag number searches; it must not choose.
    OkBtn->setDefault(false);
    // Qt can turn an auto-default button into the default one as focus moves, so clearing the
    // default flag alone would not keep Enter away from OK.
    OkBtn->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(group);
    layout->addWidget(ListView, 1);
    layout->addWidget(StatusLine);
    layout->addWidget(buttons);
    resize(460, 480);
    if (GlobalData)
        LoadUserFormSize(GlobalData->UserFormFile, this);
    TagNoEdit->setFocus();
}

TTagSelectDialog::~TTagSelectDialog()
{
    if (GlobalData)
        SaveUserFormPos(GlobalData->UserFormFile, this);
}

void TTagSelectDialog::Search()
{
    // Found by prefix, as every other search; a typed "%" is the user's own pattern.
    const QString typed = TrimText(TagNoEdit->text());
    // Typing 12-A gives the pattern 12-A%, while 12%A is passed on unchanged. Blank input stays
    // blank and gets no wildcard.
    const QString pattern = typed.isEmpty() || typed.contains(QLatin1Char('%')) ? typed : typed + QLatin1Char('%');
    DataList = GlobalData->Db->Table<TDbTagTable>().LoadTableByName(QString(), pattern);
    QList<TRecordListModel::TRow> rows;
    for (int i = 0; i < int(DataList.size()); ++i) {
        const TDbTag &tag = *DataList[i];
        // A skipped tag makes the row numbers differ from the positions in DataList, so a row must
        // not be used as an index into it. Each row carries its tag's key instead.
        if (NonCables && tag.TAG_CATEGORY.compare(QLatin1String("CABLE"), Qt::CaseInsensitive) == 0)
            continue;
        rows << TRecordListModel::TRow{{tag.TAG_NO, tag.DESCRIPTION}, tag.TAG_SEQ_NO};
    }
    Model->SetRows(rows);
    // Making the first hit current gives OkClick a row to take straight after a search.
    if (!rows.isEmpty())
        ListView->setCurrentIndex(Model->index(0, 0));
    StatusLine->setText(QStringLiteral("  Records found = %1").arg(rows.size()));
}

void TTagSelectDialog::OkClick()
{
    // Without a current row the dialog stays open and IsOk remains false.
    const QModelIndex current = ListView->currentIndex();
    if (!current.isValid())
        return;
    TagSeqNo = Model->Key(current.row());
    IsOk = true;
    accept();
}

void TTagSelectDialog::ExcelClick()
{
    try {
        ExportListViewToExcel(*Model, QString());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TTagSelectDialog::keyPressEvent(QKeyEvent *aEvent)
{
    // Plain F5 searches; Shift+F5 goes on to QDialog.
    if (aEvent->key() == Qt::Key_F5 && !(aEvent->modifiers() & Qt::ShiftModifier))
        return Search();
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) && TagNoEdit->hasFocus())
        return Search();
    QDialog::keyPressEvent(aEvent);
}

void ShowTagSelectDialog(bool NonCables, int &TagSeqNo)
{
    // Set before the dialog is built, so the caller's old value does not survive a cancel or an
    // exception.
    TagSeqNo = -1;
    try {
        TTagSelectDialog dialog(NonCables, DialogOwnerWindow());
        dialog.exec();
        if (dialog.IsOk)
            TagSeqNo = dialog.TagSeqNo;
    } catch (const std::exception &error) {
        ErrorDlg(QStringLiteral("Error, in Tag Select dialog\n") + QString::fromUtf8(error.what()));
        TagSeqNo = -1;
    }
}
