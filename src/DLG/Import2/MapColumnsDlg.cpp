#include "MapColumnsDlg.h"

#include "MapTree.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QColor kUsedColumn(0x88, 0x88, 0x88);
const QColor kMissing(0xFF, 0x88, 0x88);
const QColor kAlternate(0xEE, 0xEE, 0xEE);
const QColor kSelection(0xA6, 0xCA, 0xF0);

QToolButton *Button(const QString &aText, QWidget *aParent)
{
    auto *button = new QToolButton(aParent);
    button->setText(aText);
    button->setMinimumWidth(40);
    return button;
}

TMapTree *Tree(const QStringList &aHeaders, QWidget *aParent)
{
    auto *tree = new TMapTree(aParent);
    tree->setHeaderLabels(aHeaders);
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}
} // namespace

TMapColumns::TMapColumns(QWidget *aParent) : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Map columns")));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Column headers from spreadsheet")), this), 0, 0);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Available import fields (bold = mandatory)")), this), 0, 2);
    vtCol = Tree({TranslateText(QStringLiteral("Column"))}, this);
    vtField = Tree({TranslateText(QStringLiteral("Field")), TranslateText(QStringLiteral("Column"))}, this);
    vtField->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vtField->setMinimumWidth(360);
    grid->addWidget(vtCol, 1, 0);
    auto *buttons = new QVBoxLayout;
    SpeedButtonMap = Button(QStringLiteral(">"), this);
    SpeedButtonUnmap = Button(QStringLiteral("<"), this);
    SpeedButtonUnmapAll = Button(QStringLiteral("<<"), this);
    buttons->addStretch();
    for (QToolButton *button : {SpeedButtonMap, SpeedButtonUnmap, SpeedButtonUnmapAll})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(vtField, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(2, 3);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(FButtons);
    connect(SpeedButtonMap, &QToolButton::clicked, this, &TMapColumns::SpeedButtonMapClick);
    connect(SpeedButtonUnmap, &QToolButton::clicked, this, &TMapColumns::SpeedButtonUnmapClick);
    connect(SpeedButtonUnmapAll, &QToolButton::clicked, this, &TMapColumns::SpeedButtonUnmapAllClick);
    connect(FButtons, &QDialogButtonBox::accepted, this, &TMapColumns::ButtonOKClick);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(vtField, &QTreeWidget::itemSelectionChanged, this, &TMapColumns::UpdateSelectionColours);
    vtCol->Partner = vtField;
    vtField->Partner = vtCol;
    vtCol->DragAllowed = [this](int aRow) { return !FReadOnly && aRow >= 0 && !FMapping.Columns().at(aRow).Used; };
    vtField->DragAllowed = [this](int aRow) { return !FReadOnly && aRow >= 0 && FMapping.Fields().at(aRow)->IncludeInTemplate; };
    vtField->Dropped = [this](int aColumn, int aField) { DropColumnOnField(aColumn, aField); };
    vtCol->Dropped = [this](int aField, int) { DropFieldOnColumns(aField); };
    SetEmbeddedMode(false);
}

void TMapColumns::SetEmbeddedMode(bool aEmbedded)
{
    FEmbeddedMode = aEmbedded;
    const int margin = aEmbedded ? 10 : 50;
    layout()->setContentsMargins(margin / 5, margin / 5, margin / 5, margin);
    FButtons->setVisible(!aEmbedded);
}

void TMapColumns::Init(bool aReadOnly, bool aShowUpd, bool aShowUpdNC)
{
    FReadOnly = aReadOnly;
    FShowUpd = aShowUpd;
    FShowUpdNC = aShowUpdNC;
    static TImportFieldList none;
    FMapping.Init(ColHeaders, FieldsList ? *FieldsList : none, ImportMode);
    for (QToolButton *button : {SpeedButtonMap, SpeedButtonUnmap, SpeedButtonUnmapAll})
        button->setEnabled(!aReadOnly);
    Refresh();
}

int TMapColumns::SelectedRow(const QTreeWidget *aTree) const
{
    const QList<QTreeWidgetItem *> selected = aTree->selectedItems();
    return selected.size() == 1 ? aTree->indexOfTopLevelItem(selected.first()) : -1;
}

void TMapColumns::SelectRow(QTreeWidget *aTree, int aRow)
{
    aTree->clearSelection();
    if (QTreeWidgetItem *item = aTree->topLevelItem(aRow)) {
        item->setSelected(true);
        aTree->setCurrentItem(item);
    }
}

void TMapColumns::Refresh()
{
    const int column = SelectedRow(vtCol), field = SelectedRow(vtField);
    vtCol->clear();
    for (const TColData &data : FMapping.Columns()) {
        auto *item = new QTreeWidgetItem(vtCol, {data.ColName});
        if (data.Used)
            item->setForeground(0, kUsedColumn);
    }
    vtField->clear();
    for (int f = 0; f < FMapping.Fields().size(); ++f) {
        const TImportField &data = *FMapping.Fields().at(f);
        auto *item = new QTreeWidgetItem(vtField, {FMapping.FieldText(f, FShowUpd, FShowUpdNC), FMapping.MappedColumnName(f)});
        QFont font = item->font(0);
        font.setBold(FMapping.IsMandatory(data));
        item->setFont(0, font);
        item->setBackground(0, f % 2 ? kAlternate : Qt::white);
        item->setBackground(1, FMapping.IsMandatory(data) && data.SheetCol < 0 ? kMissing : Qt::white);
    }
    SelectRow(vtCol, column);
    SelectRow(vtField, field);
    UpdateSelectionColours();
}

void TMapColumns::UpdateSelectionColours()
{
    const int field = SelectedRow(vtField);
    const bool missing = field >= 0 && FMapping.IsMandatory(*FMapping.Fields().at(field)) && FMapping.Fields().at(field)->SheetCol < 0;
    QPalette palette = vtField->palette();
    palette.setColor(QPalette::Highlight, missing ? kMissing : kSelection);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    vtField->setPalette(palette);
}

void TMapColumns::SpeedButtonMapClick()
{
    if (!FReadOnly && FMapping.Map(SelectedRow(vtCol), SelectedRow(vtField)))
        Refresh();
}

void TMapColumns::SpeedButtonUnmapClick()
{
    DropFieldOnColumns(SelectedRow(vtField));
}

void TMapColumns::DropColumnOnField(int aColumn, int aField)
{
    if (FReadOnly || aField < 0 || !FMapping.Map(aColumn, aField))
        return;
    Refresh();
    SelectRow(vtField, aField);
}

void TMapColumns::DropFieldOnColumns(int aField)
{
    int freed = -1;
    if (FReadOnly || !FMapping.Unmap(aField, freed))
        return;
    Refresh();
    SelectRow(vtCol, freed);
}

void TMapColumns::SpeedButtonUnmapAllClick()
{
    if (FReadOnly)
        return;
    FMapping.UnmapAll();
    Refresh();
    vtCol->clearSelection();
}

void TMapColumns::ButtonOKClick()
{
    if (!CheckMandatoryFields()) {
        InfoDlg(QStringLiteral("All mandatory fields must be mapped."));
        return;
    }
    DlgOK = true;
    accept();
}
