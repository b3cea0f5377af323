/*
 * Fills a list with the open drums that match a name, a description and a cable type, and keeps
 * the key and name of the one picked. The caller sets CableType before showing, because showing
 * the dialog runs the first search with it. The Search button and Enter in either field run the
 * search again, which replaces the rows, restores the sort order and works out anew whether a
 * choice is possible. After acceptance the caller reads DrumSeqNo and DrumName.
 */
#include "DrumSelectDlg.h"

#include "DialogButtons.h"
#include "Drum.h"
#include "GlobalData.h"
#include "LogonWidgets.h"
#include "RecordListModel.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

TDrumSelectDialog::TDrumSelectDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Select drum")));
    NameEdit = new QLineEdit(this);
    SetUpperCaseInput(NameEdit);
    DescEdit = new QLineEdit(this);
    SearchBtn = new QPushButton(TranslateText(QStringLiteral("Search")), this);
    connect(SearchBtn, &QPushButton::clicked, this, &TDrumSelectDialog::Search);
    connect(NameEdit, &QLineEdit::returnPressed, this, &TDrumSelectDialog::Search);
    connect(DescEdit, &QLineEdit::returnPressed, this, &TDrumSelectDialog::Search);
    auto *form = new QFormLayout;
    form->addRow(TranslateText(QStringLiteral("Name")), NameEdit);
    form->addRow(TranslateText(QStringLiteral("Description")), DescEdit);
    form->addRow(QString(), SearchBtn);

    Model = new TRecordListModel({{TranslateText(QStringLiteral("Name"))},
                                  {TranslateText(QStringLiteral("Description"))},
                                  {TranslateText(QStringLiteral("Actual order length [m]")), true}},
                                 this);
    ListView = new QTreeView(this);
    TVirtualTreeUtil::SetupVirtualStringTree(ListView, true);
    ListView->setModel(Model);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setColumnWidth(0, 160);
    ListView->setColumnWidth(1, 200);
    // The view gets its selection model from setModel, so this connection must come after it; a
    // later setModel would bring a new selection model and leave this one unheard.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TDrumSelectDialog::EnableButtons);
    connect(ListView, &QTreeView::doubleClicked, this, &TDrumSelectDialog::SelectClick);
    CountLabel = new QLabel(this);

    QDialogButtonBox *buttons = OkCancelButtons(this, SelectBtn, CancelBtn, [this] { SelectClick(); },
                                                QStringLiteral("Select drum"));
    // Enter in a search field searches; it must not choose.
    SelectBtn->setDefault(false);
    // In a dialog an auto-default button can become the default again by itself, so clearing the
    // default flag alone would not keep Enter away from it.
    SelectBtn->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ListView, 1);
    layout->addWidget(CountLabel);
    layout->addWidget(buttons);
    resize(560, 420);
    EnableButtons();
}

void TDrumSelectDialog::showEvent(QShowEvent *aEvent)
{
    setWindowTitle(QStringLiteral("Select drum - Cabletype : ") + CableType);
    QDialog::showEvent(aEvent);
    Search();
}

// If loading throws, the code after the catch still runs: the list no longer shows the former
// search, and the count agrees with the rows in it.
void TDrumSelectDialog::Search()
{
    QList<TRecordListModel::TRow> rows;
    try {
        for (const auto &drum : TDrum_Utils::LoadDrums(GlobalData->Db->SDACCon(), TrimText(NameEdit->text()),
                                                       TrimText(DescEdit->text()), TrimText(CableType), QString(),
                                                       dsOpen, false))
            rows << TRecordListModel::TRow{{drum->DRUM_NAME, drum->DESCRIPTION,
                                            FormatFloatPattern(drum->LENGTH, QStringLiteral("0.00"))},
                                           drum->DRUM_SEQ_NO};
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    Model->SetRows(rows);
    const QHeaderView *header = ListView->header();
    // The new rows come in load order; sorting by the header's present column and direction keeps
    // the order the user chose.
    Model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    CountLabel->setText(QStringLiteral("Count : %1").arg(rows.size()));
    // Qt drops a selection on a model reset without sending selectionChanged, so the button is
    // updated here too.
    EnableButtons();
}

void TDrumSelectDialog::EnableButtons()
{
    SelectBtn->setEnabled(ListView->selectionModel()->selectedRows().size() == 1);
}

void TDrumSelectDialog::SelectClick()
{
    const QModelIndexList selected = ListView->selectionModel()->selectedRows();
    // A double click comes here without passing the button, so the count is tested again.
    if (selected.size() != 1)
        return;
    // Column 0 holds the name, as Search filled it. Both results are set before closing; Cancel
    // leaves them as they were.
    DrumSeqNo = Model->Key(selected.first().row());
    DrumName = Model->Field(selected.first().row(), 0);
    accept();
}
