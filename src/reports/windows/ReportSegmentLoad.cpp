/*
 * Builds the segment load window and runs its two actions, searching and exporting. Both turn the
 * filter widgets into a TSegmentLoadFilter through Filter() and pass it to
 * TSegmentLoadQuery::Load, so an export queries the database again instead of copying the rows on
 * screen. Button clicks, Return in an edit and the first search run inside Guarded, which turns an
 * exception into a message. The first search waits until the window is shown; the column layout is
 * loaded in the constructor and saved in done().
 */
#include "ReportSegmentLoad.h"

#include "GlobalData.h"
#include "MemDataSet.h"
#include "ReportHelpUnit.h"
#include "SegmentLoadModel.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
QString Tr(const QString &aText)
{
    return TranslateText(aText);
}

QComboBox *NamedCombo(const char *aName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    combo->setMinimumContentsLength(16);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QLineEdit *NamedEdit(const char *aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setMinimumWidth(140);
    return edit;
}

QToolButton *NamedButton(const char *aName, const QString &aText)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(aName));
    button->setText(aText);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Runs a handler of the window; a failure is shown, never left to the event loop.
template <class Work>
void Guarded(Work &&aWork)
{
    try {
        aWork();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

// Reads the value stored behind the chosen entry, not its caption. The blank entry, or a list with
// no entries, gives an empty string, which leaves that filter without a choice.
QString ChosenValue(const QComboBox *aCombo)
{
    return aCombo->currentData().toString();
}
} // namespace

TFrmSegmentLoad::TFrmSegmentLoad(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("FrmSegmentLoad"));
    setWindowTitle(Tr(QStringLiteral("Segment load report")));
    auto *tools = new QToolBar;
    ToolButtonSearch = NamedButton("ToolButtonSearch", Tr(QStringLiteral("Search")));
    ToolButtonExport = NamedButton("ToolButtonExport", Tr(QStringLiteral("Export")));
    tools->addWidget(ToolButtonSearch);
    tools->addWidget(ToolButtonExport);
    vt = new QTreeView;
    vt->setObjectName(QStringLiteral("vt"));
    FModel = new TSegmentLoadModel(Titles(), this);
    vt->setModel(FModel);
    TVirtualTreeUtil::SetupVirtualStringTree(vt, true);
    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    // BuildFilters creates the combos and edits, so it has to run before FillChoices and the
    // connections below use their pointers.
    layout->addWidget(BuildFilters());
    layout->addWidget(vt, 1);
    layout->addWidget(StatusBar1);
    // When a query fails here the message is shown and construction goes on, with the lists filled
    // as far as they got.
    Guarded([this] { FillChoices(); });
    // The header has no sections until the model is set, so the stored layout is applied only now.
    TVirtualTreeUtil::LoadGridColumns(vt, GridFile(), QStringLiteral("SegmentLoad"));
    connect(ToolButtonSearch, &QToolButton::clicked, this, [this] { Guarded([this] { Search(); }); });
    connect(ToolButtonExport, &QToolButton::clicked, this, [this] { Guarded([this] { ToolButtonExportClick(); }); });
    for (QLineEdit *edit : {EditNodeConnectionName, EditSegmentName, EditFillPct})
        connect(edit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { Search(); }); });
    connect(ComboBoxFillPctOp, &QComboBox::currentIndexChanged, this, &TFrmSegmentLoad::ComboBoxFillPctOpChange);
    // The operator list got its entries before the signal was connected, so the state of the fill
    // edit is set once by hand.
    ComboBoxFillPctOpChange();
    resize(1000, 600);
}

// Nothing is deleted by hand: the model is a child of the dialog and the layouts make the widgets
// its children too.
TFrmSegmentLoad::~TFrmSegmentLoad() = default;

QStringList TFrmSegmentLoad::Titles() const
{
    QStringList titles;
    for (const QString &title : TSegmentLoadQuery::ColumnTitles())
        titles << Tr(title);
    return titles;
}

QWidget *TFrmSegmentLoad::BuildFilters()
{
    auto *panel = new QWidget;
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    ComboBoxFromLocation = NamedCombo("ComboBoxFromLocation");
    ComboBoxSegregation = NamedCombo("ComboBoxSegregation");
    ComboBoxCWType = NamedCombo("ComboBoxCWType");
    ComboBoxIRM = NamedCombo("ComboBoxIRM");
    EditNodeConnectionName = NamedEdit("EditNodeConnectionName");
    EditSegmentName = NamedEdit("EditSegmentName");
    ComboBoxFillPctOp = NamedCombo("ComboBoxFillPctOp");
    ComboBoxFillPctOp->setMinimumContentsLength(3);
    ComboBoxFillPctOp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The blank entry must stay at index 0, because ComboBoxFillPctOpChange takes every higher
    // index as a real operator.
    ComboBoxFillPctOp->addItems({QString(), QStringLiteral(">"), QStringLiteral("<=")});
    EditFillPct = NamedEdit("EditFillPct");
    EditFillPct->setMinimumWidth(60);
    auto *fill = new QHBoxLayout;
    fill->addWidget(ComboBoxFillPctOp);
    fill->addWidget(EditFillPct, 1);
    // Each filter column takes two grid columns, caption and field: aColumn 3 puts the label in
    // grid column 6 and the field in 7. When aLayout is given it takes the place of aField, which
    // may then be null.
    const auto add = [grid](int aRow, int aColumn, const char *aCaption, QWidget *aField, QLayout *aLayout = nullptr) {
        grid->addWidget(new QLabel(Tr(QString::fromLatin1(aCaption))), aRow, aColumn * 2);
        if (aLayout)
            grid->addLayout(aLayout, aRow, aColumn * 2 + 1);
        else
            grid->addWidget(aField, aRow, aColumn * 2 + 1);
    };
    add(0, 0, "From node location", ComboBoxFromLocation);
    add(1, 0, "Segregation code", ComboBoxSegregation);
    add(0, 1, "Cableway type", ComboBoxCWType);
    add(1, 1, "Reference installation method", ComboBoxIRM);
    add(0, 2, "Node connection name", EditNodeConnectionName);
    add(1, 2, "Segment name", EditSegmentName);
    add(0, 3, "Fill %", nullptr, fill);
    // Only the odd grid columns stretch; they hold the fields, so the captions keep their natural
    // width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(7, 1);
    return panel;
}

void TFrmSegmentLoad::FillChoices()
{
    const std::pair<QComboBox *, TSegmentLoadList> lists[] = {
        {ComboBoxFromLocation, TSegmentLoadList::FromLocation},
        {ComboBoxSegregation, TSegmentLoadList::Segregation},
        {ComboBoxCWType, TSegmentLoadList::CablewayType},
        {ComboBoxIRM, TSegmentLoadList::InstallationMethod}};
    for (const auto &[combo, list] : lists) {
        combo->clear();
        // Every list starts with a blank entry that stands for no restriction. The connection is
        // tested after this and skips with continue, so each combo gets its blank entry also
        // without an open project.
        combo->addItem(QString(), QString());
        if (!GlobalData || !GlobalData->IsConnected())
            continue;
        for (const TSegmentLoadChoice &choice : TSegmentLoadQuery::Choices(GlobalData->Db->SDACCon(), list))
            combo->addItem(choice.Text, choice.Value);
    }
}

void TFrmSegmentLoad::ComboBoxFillPctOpChange()
{
    EditFillPct->setEnabled(ComboBoxFillPctOp->currentIndex() > 0);
}

TSegmentLoadFilter TFrmSegmentLoad::Filter() const
{
    TSegmentLoadFilter filter;
    filter.FromLocation = ChosenValue(ComboBoxFromLocation);
    filter.Segregation = ChosenValue(ComboBoxSegregation);
    filter.CablewayType = ChosenValue(ComboBoxCWType);
    filter.InstallationMethod = ChosenValue(ComboBoxIRM);
    filter.NodeConnectionName = EditNodeConnectionName->text();
    filter.SegmentName = EditSegmentName->text();
    filter.FillOperator = ComboBoxFillPctOp->currentText();
    // A disabled edit keeps the text typed earlier. It is left out here, so a number that remains
    // after the operator was set back to blank does not reach the query.
    filter.FillValue = EditFillPct->isEnabled() ? EditFillPct->text() : QString();
    return filter;
}

void TFrmSegmentLoad::Search()
{
    // Set before anything can throw, so a failed first search is not repeated by showEvent each
    // time the window is shown.
    FSearched = true;
    vt->setUpdatesEnabled(false);
    // The guard turns painting on again on every way out, including the early return and an
    // exception from the query.
    const auto resume = qScopeGuard([this] { vt->setUpdatesEnabled(true); });
    // Emptied before the connection test and the query, so rows of an earlier search do not stay
    // under filters they do not match.
    FModel->Clear();
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    FModel->SetRows(TSegmentLoadQuery::Load(GlobalData->Db->SDACCon(), Filter()));
    const QHeaderView *header = vt->header();
    // The new rows are put in the order the header shows. A section of -1, meaning no sort
    // indicator, becomes column 0, the node connection name.
    FModel->sort(std::max(0, header->sortIndicatorSection()), header->sortIndicatorOrder());
    if (FModel->rowCount() > 0)
        vt->setCurrentIndex(FModel->index(0, 0));
    StatusBar1->showMessage(QStringLiteral("Count : ") + QString::number(FModel->rowCount()));
}

void TFrmSegmentLoad::ToolButtonExportClick()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    TMemDataSet set;
    // Uses the filters as they stand now, even if Search was not pressed after changing them. The
    // sort order on screen is not applied to these rows.
    TSegmentLoadQuery::FillDataSet(TSegmentLoadQuery::Load(GlobalData->Db->SDACCon(), Filter()), Titles(), set);
    ExportSegmentLoadReport(set);
}

// A window can be shown more than once; FSearched limits the automatic search to the first time,
// and a Search() called before showing counts as well.
void TFrmSegmentLoad::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    if (!FSearched)
        Guarded([this] { Search(); });
}

void TFrmSegmentLoad::done(int aResult)
{
    // Accepting, rejecting and closing a QDialog all pass through done(), so the layout is saved
    // here whichever way the window is left.
    TVirtualTreeUtil::SaveGridColumns(vt, GridFile(), QStringLiteral("SegmentLoad"));
    QDialog::done(aResult);
}

QString TFrmSegmentLoad::GridFile() const
{
    // HomeDir is joined without adding a separator. Without GlobalData only the constant remains,
    // as a relative path.
    return (GlobalData ? GlobalData->HomeDir : QString()) + QString::fromLatin1(TVirtualTreeUtil::SegmentLoadGridFile);
}
