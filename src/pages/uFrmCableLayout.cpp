// The cable page's fields: the group "Cable data" above the tabs and the groups of the tab
// "Main" (the two ends, lengths, via nodes, audit and drum), built once with their buttons wired.
#include "uFrmCable.h"

#include "CableCalcPanel.h"
#include "CableStatusPanel.h"
#include "PageWidgets.h"
#include "StringUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room for a usual name, so that a field is not squeezed behind the buttons beside it.
void KeepRoomForName(QLineEdit *aEdit)
{
    // The width follows the font: at an average character width of 7 pixels the field keeps at
    // least 98. It is a minimum only, and a layout stretch can still widen it.
    aEdit->setMinimumWidth(aEdit->fontMetrics().averageCharWidth() * 14);
}

// Takes a QByteArray so that both plain literals and the names put together in BuildEndGroup can
// be passed.
QLineEdit *ReadOnlyEdit(const QByteArray &aName)
{
    return NewReadOnlyEdit(QString::fromLatin1(aName));
}

// Gives an empty combo with its object name. The entries are not filled in here.
QComboBox *CodeCombo(const char *aName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    return combo;
}

// Accepts any callable without arguments; the checked flag that clicked carries is dropped. The
// button is also the context object of the connection, so the connection ends with the button.
template <class Click>
QPushButton *Button(const QByteArray &aName, const char *aCaption, Click &&aClick)
{
    QPushButton *button = NewButton(QString::fromLatin1(aName), QString::fromLatin1(aCaption));
    QObject::connect(button, &QPushButton::clicked, button, std::forward<Click>(aClick));
    return button;
}

// A jump button holds one arrow: no wider than it needs, so the fields beside it keep the room.
void MakeCompact(QPushButton *aButton)
{
    // The 24 pixels are added to the text's own width: an arrow 8 pixels wide gives a maximum of
    // 32. The caption must already be set, since it is measured only once, here.
    aButton->setMaximumWidth(aButton->fontMetrics().horizontalAdvance(aButton->text()) + 24);
}
} // namespace

// Creates the fields first and then places them in a grid of five columns: captions in 0, fields
// across 1 and 2, the second block's captions in 3 and its fields in 4. The widgets are made
// without a parent and get the group as theirs when they enter its layout. The members are plain
// pointers to them, so other methods may use these only after this one has run.
QWidget *TfrmCable::BuildCableDataGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable data"));
    group->setObjectName(QStringLiteral("CableDataGroup"));
    auto *grid = new QGridLayout(group);
    // Read-only, so the name changes through ChangeNameClick and not by typing. GetCableData still
    // reads it back from this field into the record.
    edCableName = ReadOnlyEdit("edCableName");
    btnChangeName = Button("btnChangeName", "Change name", [this] { ChangeNameClick(); });
    edDescription = new QLineEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    // Status and segregation are for display: GetCableData does not copy them back to the record.
    edStatus = ReadOnlyEdit("edStatus");
    edSegregation = ReadOnlyEdit("edSegregation");
    cbCableType = new QComboBox;
    cbCableType->setObjectName(QStringLiteral("cbCableType"));
    btnShowType = Button("btnShowType", "Show type", [this] { ShowTypeClick(); });
    btnDocuments = Button("btnDocuments", "Documents...", [this] { DocumentsClick(); });
    lblTypeDescription = new QLabel;
    lblCableSize = new QLabel;
    lblCableSize->setObjectName(QStringLiteral("lblCableSize"));
    cbProject = CodeCombo("cbProject");
    cbContractor = CodeCombo("cbContractor");
    cbDiscipline = CodeCombo("cbDiscipline");
    cbSystem = CodeCombo("cbSystem");
    // The remark is edited through RemarkClick, and GetCableData leaves it out when it reads the
    // page.
    edRemark = ReadOnlyEdit("edRemark");
    btnRemark = Button("btnRemark", "...", [this] { RemarkClick(); });
    // Each entry is expected to carry its method number as item data, because SelectedMethod reads
    // the data and not the text.
    cbInstallationMethod = new QComboBox;
    cbInstallationMethod->setObjectName(QStringLiteral("cbInstallationMethod"));
    lblInstallationMethod = new QLabel(QStringLiteral("Reference installation method"));
    lblFillLoad = new QLabel;
    lblFillLoad->setObjectName(QStringLiteral("lblFillLoad"));
    lblWeightLoad = new QLabel;
    lblWeightLoad->setObjectName(QStringLiteral("lblWeightLoad"));
    // Captures the grid by reference, which is fine because it is called only inside this method.
    const auto caption = [&](const char *aText, int aRow, int aColumn) {
        grid->addWidget(CaptionLabel(aText), aRow, aColumn);
    };
    caption("Cable name", 0, 0);
    KeepRoomForName(edCableName);
    // The edit has stretch 1 and the buttons none, so spare width goes to the name. The minimum
    // width set just above protects it when space is short.
    auto *name = new QHBoxLayout;
    name->addWidget(edCableName, 1);
    name->addWidget(btnChangeName);
    name->addWidget(btnDocuments);
    // The last two numbers are the row and column span: one row high, two columns wide, so the row
    // lines up with the fields below it.
    grid->addLayout(name, 0, 1, 1, 2);
    caption("Description", 1, 0);
    grid->addWidget(edDescription, 1, 1, 1, 2);
    caption("Cable status", 2, 0);
    grid->addWidget(edStatus, 2, 1, 1, 2);
    caption("Segregation", 3, 0);
    grid->addWidget(edSegregation, 3, 1, 1, 2);
    caption("Cable type", 4, 0);
    auto *type = new QHBoxLayout;
    type->addWidget(cbCableType, 1);
    type->addWidget(btnShowType);
    grid->addLayout(type, 4, 1, 1, 2);
    // Has no caption of its own: it stands under the cable type it describes, in the field
    // columns.
    grid->addWidget(lblTypeDescription, 5, 1, 1, 2);
    caption("Cable size / Area", 6, 0);
    grid->addWidget(lblCableSize, 6, 1, 1, 2);
    caption("Project", 0, 3);
    grid->addWidget(cbProject, 0, 4);
    caption("Contractor", 1, 3);
    grid->addWidget(cbContractor, 1, 4);
    caption("Discipline", 2, 3);
    grid->addWidget(cbDiscipline, 2, 4);
    caption("System", 3, 3);
    grid->addWidget(cbSystem, 3, 4);
    caption("Remark", 4, 3);
    auto *remark = new QHBoxLayout;
    remark->addWidget(edRemark, 1);
    remark->addWidget(btnRemark);
    grid->addLayout(remark, 4, 4);
    grid->addWidget(lblInstallationMethod, 5, 3);
    grid->addWidget(cbInstallationMethod, 5, 4);
    // The two load labels fill the caption and the field column of the last row, since they carry
    // their whole text themselves.
    grid->addWidget(lblFillLoad, 6, 3);
    grid->addWidget(lblWeightLoad, 6, 4);
    return group;
}

// Puts the groups in a grid of three columns and two rows. CalcPanel and StatusPanel must exist
// before this is called, because some of their groups are placed here and become children of the
// tab.
QWidget *TfrmCable::BuildMainTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("MainTab"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(BuildEndGroup(0, QStringLiteral("From")), 0, 0);
    grid->addWidget(BuildEndGroup(1, QStringLiteral("To")), 0, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(BuildLengthsGroup());
    middle->addWidget(CalcPanel->CorrectionGroup);
    middle->addWidget(CalcPanel->CurrentGroup);
    // Takes up the spare height below the groups, so they stay at the top of the column next to
    // the taller end groups.
    middle->addStretch(1);
    grid->addLayout(middle, 0, 2);
    grid->addWidget(StatusPanel->OperationGroup, 1, 0);
    grid->addWidget(BuildViaNodesGroup(), 1, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(BuildAuditGroup());
    right->addWidget(BuildDrumGroup());
    grid->addLayout(right, 1, 2);
    // Row 2 holds nothing and takes all the spare height, which keeps the two filled rows together
    // at the top.
    grid->setRowStretch(2, 1);
    return tab;
}

// Serves both ends: aEnd 0 is From and 1 is To, the same index the click handlers use for Ends.
// The widgets are stored in Ends[aEnd], so a new field for an end is added once and exists on both
// sides.
QGroupBox *TfrmCable::BuildEndGroup(int aEnd, const QString &aTitle)
{
    TEndFields &end = Ends[aEnd];
    const QString side = aEnd == 0 ? QStringLiteral("From") : QStringLiteral("To");
    // Adds the side to make object names unique: "edNode" becomes "edNodeFrom" for end 0 and
    // "edNodeTo" for end 1. It returns a QByteArray that owns its bytes, so the result can be
    // passed on directly.
    const auto name = [&](const char *aWhat) { return (QString::fromLatin1(aWhat) + side).toLatin1(); };
    auto *group = new QGroupBox(aTitle);
    auto *form = new QFormLayout(group);
    // The node may be typed as well as picked, so its text can name a node that does not exist.
    // That is found only when ValidateObject checks the record.
    end.Node = new QLineEdit;
    end.Node->setObjectName(QString::fromLatin1(name("edNode")));
    // The handlers take a bool for the From end, hence aEnd == 0. The lambda copies aEnd, because
    // it runs long after this method has returned.
    end.FindNode = Button(name("btnFindNode"), "Find...", [this, aEnd] { FindNodeClick(aEnd == 0); });
    // Reads the field at the moment of the click, so it jumps to what stands there now, saved or
    // not. Without a JumpToNode target or with a blank field, the click does nothing.
    end.JumpNode = Button(name("btnJumpNode"), ">", [this, aEnd] {
        if (JumpToNode && !TrimText(Ends[aEnd].Node->text()).isEmpty())
            JumpToNode(TrimText(Ends[aEnd].Node->text()));
    });
    KeepRoomForName(end.Node);
    MakeCompact(end.JumpNode);
    auto *node = new QHBoxLayout;
    node->addWidget(end.Node, 1);
    node->addWidget(end.FindNode);
    node->addWidget(end.JumpNode);
    form->addRow(QStringLiteral("Node"), node);
    end.TaraLen = new QLineEdit;
    end.TaraLen->setObjectName(QString::fromLatin1(name("edTaraLen")));
    form->addRow(QStringLiteral("Tara length [m]"), end.TaraLen);
    auto *gland = new QGroupBox(QStringLiteral("Cable Gland"));
    auto *glandForm = new QFormLayout(gland);
    // Type and size are read-only because they only mirror the gland number in FFromGland or
    // FToGland. Typed text would have no effect on what is saved.
    end.GlandType = ReadOnlyEdit(name("edGlandType"));
    end.GlandSize = ReadOnlyEdit(name("edGlandSize"));
    end.ClearGland = Button(name("btnClearGland"), "Clear", [this, aEnd] { ClearGlandClick(aEnd == 0); });
    end.SelectGland = Button(name("btnSelectGland"), "Select...", [this, aEnd] { SelectGlandClick(aEnd == 0); });
    glandForm->addRow(QStringLiteral("Type"), end.GlandType);
    glandForm->addRow(QStringLiteral("Size"), end.GlandSize);
    auto *glandButtons = new QHBoxLayout;
    glandButtons->addWidget(end.ClearGland);
    glandButtons->addWidget(end.SelectGland);
    glandForm->addRow(glandButtons);
    form->addRow(gland);
    auto *tag = new QGroupBox(QStringLiteral("Tag"));
    auto *tagForm = new QFormLayout(tag);
    // Like the gland fields, these three show the row behind a number, here FFromTag or FToTag,
    // and change through SelectTagClick and ClearTagClick.
    end.Tag = ReadOnlyEdit(name("edTag"));
    end.TagLocation = ReadOnlyEdit(name("edTagLocation"));
    end.TagDescription = ReadOnlyEdit(name("edTagDescription"));
    end.ClearTag = Button(name("btnClearTag"), "Clear", [this, aEnd] { ClearTagClick(aEnd == 0); });
    end.SelectTag = Button(name("btnSelectTag"), "Select...", [this, aEnd] { SelectTagClick(aEnd == 0); });
    // Follows the same pattern as the node's jump, but hands the tag to JumpToEquipProc.
    end.JumpTag = Button(name("btnJumpTag"), ">", [this, aEnd] {
        if (JumpToEquipProc && !TrimText(Ends[aEnd].Tag->text()).isEmpty())
            JumpToEquipProc(TrimText(Ends[aEnd].Tag->text()));
    });
    MakeCompact(end.JumpTag);
    tagForm->addRow(QStringLiteral("Tag"), end.Tag);
    tagForm->addRow(QStringLiteral("Location"), end.TagLocation);
    tagForm->addRow(QStringLiteral("Description"), end.TagDescription);
    auto *tagButtons = new QHBoxLayout;
    for (QPushButton *button : {end.ClearTag, end.SelectTag, end.JumpTag})
        tagButtons->addWidget(button);
    tagForm->addRow(tagButtons);
    form->addRow(tag);
    return group;
}

// The routed lengths are read-only; the other four can be typed and are read as text by
// GetCableData, which leaves the conversion to TCableEntry::ReadNumbers.
QGroupBox *TfrmCable::BuildLengthsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable lengths [m]"));
    auto *form = new QFormLayout(group);
    edMaxLen = new QLineEdit;
    edEstimatedLen = new QLineEdit;
    edRoutedLen = ReadOnlyEdit("edRoutedLen");
    edRoutedTaraLen = ReadOnlyEdit("edRoutedTaraLen");
    edPulledLen = new QLineEdit;
    edInstalledLen = new QLineEdit;
    // The order of this table is the order of the rows on the page.
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"Maximum", edMaxLen},   {"Estimated", edEstimatedLen}, {"Routed", edRoutedLen},
        {"Routed + Tara", edRoutedTaraLen}, {"Pulled", edPulledLen}, {"Installed", edInstalledLen}};
    for (const auto &[caption, edit] : rows) {
        // Edits that already have a name keep it. The others are named after their caption, so
        // "Pulled" gives "edLen_Pulled"; changing such a caption therefore changes the object name
        // too.
        if (edit->objectName().isEmpty())
            edit->setObjectName(QStringLiteral("edLen_") + QString::fromLatin1(caption));
        form->addRow(QString::fromLatin1(caption), edit);
    }
    return group;
}

// Shows who created and last updated the cable, and when. These are display fields: GetCableData
// does not read them.
QGroupBox *TfrmCable::BuildAuditGroup()
{
    auto *group = new QGroupBox;
    auto *form = new QFormLayout(group);
    edCreatedDate = ReadOnlyEdit("edCreatedDate");
    edCreatedBy = ReadOnlyEdit("edCreatedBy");
    edUpdatedDate = ReadOnlyEdit("edUpdatedDate");
    edUpdatedBy = ReadOnlyEdit("edUpdatedBy");
    AddFieldRows(form, {{"Created date", edCreatedDate},
                        {"Created by", edCreatedBy},
                        {"Updated date", edUpdatedDate},
                        {"Updated by", edUpdatedBy}});
    return group;
}

// The list shows the route from top to bottom. Its buttons work on the current row and change the
// stored order along with the shown one.
QGroupBox *TfrmCable::BuildViaNodesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Via nodes"));
    auto *layout = new QHBoxLayout(group);
    lstViaNodes = new QListWidget;
    lstViaNodes->setObjectName(QStringLiteral("lstViaNodes"));
    layout->addWidget(lstViaNodes, 1);
    auto *buttons = new QVBoxLayout;
    btnViaAdd = Button("btnViaAdd", "Add...", [this] { AddViaNodeClick(); });
    btnViaRemove = Button("btnViaRemove", "Remove", [this] { RemoveViaNodeClick(); });
    // Up and Down share MoveViaNode and differ only in the sign of the step, -1 being towards the
    // start of the list.
    btnViaUp = Button("btnViaUp", "Up", [this] { MoveViaNode(-1); });
    btnViaDown = Button("btnViaDown", "Down", [this] { MoveViaNode(1); });
    for (QPushButton *button : {btnViaAdd, btnViaRemove, btnViaUp, btnViaDown})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return group;
}

QGroupBox *TfrmCable::BuildDrumGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable drum"));
    auto *form = new QFormLayout(group);
    edDrum = ReadOnlyEdit("edDrum");
    form->addRow(QStringLiteral("Name"), edDrum);
    // The text and the number are cleared together: edDrum is what the user sees, FCableDrum what
    // GetCableData writes to the record, with -1 for no drum. The record itself is unchanged until
    // then.
    btnDrumClear = Button("btnDrumClear", "Clear", [this] {
        edDrum->clear();
        FCableDrum = -1;
    });
    btnDrumSelect = Button("btnDrumSelect", "Select...", [this] { SelectDrumClick(); });
    btnDrumJump = Button("btnDrumJump", ">", [this] {
        if (JumpToDrum && !TrimText(edDrum->text()).isEmpty())
            JumpToDrum(TrimText(edDrum->text()));
    });
    MakeCompact(btnDrumJump);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btnDrumClear, btnDrumSelect, btnDrumJump})
        buttons->addWidget(button);
    form->addRow(buttons);
    return group;
}
