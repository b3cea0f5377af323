/*
 * Creates a cable, an equipment, a node or a cable drum from one dialog with a page for each.
 * NewItemType picks the page, the caption, the lists to fill, the field with the focus and the
 * method that saves, so it must be set before SetData runs. CreateClick calls the matching method,
 * which checks the input and saves. NewItemSeqNo carries the outcome: it is -1 until an item is
 * saved, and only a positive key closes the dialog as accepted. ShowNewItemDialog runs the whole
 * sequence and returns that key.
 */
#include "NewItemDlg.h"

#include "AccessRights.h"
#include "Cable.h"
#include "DbCableTypeTable.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbNodeTable.h"
#include "DbProjectTable.h"
#include "DbSegregationTable.h"
#include "DbTagTable.h"
#include "DialogButtons.h"
#include "DialogTexts.h"
#include "Drum.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "LogonWidgets.h"
#include "MessageDetailDlg.h"
#include "NaturalKey.h"
#include "Node.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// Dereferences the global connection object without a test, so the dialog needs GlobalData->Db to
// be set.
TDbObj &Db()
{
    return *GlobalData->Db;
}

QSqlDatabase Con()
{
    return GlobalData->Db->SDACCon();
}

QLineEdit *NameEdit(QWidget *aParent)
{
    auto *edit = new QLineEdit(aParent);
    SetUpperCaseInput(edit);
    return edit;
}

QLineEdit *ShownEdit(QWidget *aParent)
{
    auto *edit = new QLineEdit(aParent);
    edit->setReadOnly(true);
    SetEditReadOnly(edit, true);
    return edit;
}

QDoubleSpinBox *CoordinateBox(QWidget *aParent)
{
    auto *box = new QDoubleSpinBox(aParent);
    // The C locale gives a decimal point whatever the user's system settings are.
    box->setLocale(QLocale::c());
    box->setDecimals(2);
    // Without a range of its own the spin box would take only 0 to 99.99 and refuse negative
    // coordinates.
    box->setRange(-999999999, 999999999);
    return box;
}

void FillCodes(QComboBox *aBox, const QStringList &aItems)
{
    aBox->clear();
    aBox->addItems(aItems);
    // Adding items to an empty box selects the first one; without this step that code would be
    // saved though nobody chose it. In the cable type boxes the change to -1 also runs
    // CableTypeChanged with an empty text, which clears the type's details.
    aBox->setCurrentIndex(-1);
}

// The text before the tab is what gets saved as the code; the rest of the entry is for the reader.
QString Code(const QComboBox *aBox)
{
    return GetComboTextBeforeTab(aBox);
}

QString Text(const QLineEdit *aEdit)
{
    return TrimText(aEdit->text());
}

// The specification of a cable type (by its name); null when the type or its specification is missing.
const TCable_Spec *SpecOfType(const TDbCableType &aType)
{
    // The dictionary keeps ownership of the specification, so callers use the pointer at once and
    // do not store or delete it.
    const auto &specs = GlobalData->DicCable_Spec();
    const auto found = specs.find(aType.CABLE_SPEC_SEQ_NO);
    return found != specs.end() ? found->second.get() : nullptr;
}

} // namespace

TNewItemDialog::TNewItemDialog(QWidget *aParent)
    : QDialog(aParent)
{
    // The pages are picked by int(NewItemType), so the order of these calls must follow the values
    // of the type. A new item type needs a page here and an entry in the captions and in both name
    // arrays.
    Pages = new QStackedWidget(this);
    Pages->addWidget(CablePage());
    Pages->addWidget(EquipmentPage());
    Pages->addWidget(NodePage());
    Pages->addWidget(DrumPage());
    // The button runs CreateClick instead of accepting directly, so refused input leaves the
    // dialog open.
    QDialogButtonBox *buttons = OkCancelButtons(this, CreateBtn, CancelBtn, [this] { CreateClick(); },
                                                QStringLiteral("Create"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

QWidget *TNewItemDialog::CablePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    CableName = NameEdit(page);
    CableDesc = new QLineEdit(page);
    CableSegregation = new QComboBox(page);
    CableTypeBox = new QComboBox(page);
    CableTypeDesc = ShownEdit(page);
    CableSize = ShownEdit(page);
    CableSizeLabel = new QLabel(TranslateText(QStringLiteral("Cable size")), page);
    CableProject = new QComboBox(page);
    CableContractor = new QComboBox(page);
    CableDiscipline = new QComboBox(page);
    CableSystem = new QComboBox(page);
    form->addRow(TranslateText(QStringLiteral("Cable name")), CableName);
    form->addRow(TranslateText(QStringLiteral("Description")), CableDesc);
    form->addRow(TranslateText(QStringLiteral("Segregation")), CableSegregation);
    form->addRow(TranslateText(QStringLiteral("Cable type")), CableTypeBox);
    form->addRow(TranslateText(QStringLiteral("Description")), CableTypeDesc);
    form->addRow(CableSizeLabel, CableSize);
    form->addRow(TranslateText(QStringLiteral("Project")), CableProject);
    form->addRow(TranslateText(QStringLiteral("Contractor")), CableContractor);
    form->addRow(TranslateText(QStringLiteral("Discipline")), CableDiscipline);
    form->addRow(TranslateText(QStringLiteral("System")), CableSystem);
    // The lambda reads the members when the signal arrives, so the three detail widgets must exist
    // before the box is first filled.
    connect(CableTypeBox, &QComboBox::currentIndexChanged, this,
            [this] { CableTypeChanged(CableTypeBox, CableTypeDesc, CableSize, CableSizeLabel); });
    return page;
}

QWidget *TNewItemDialog::EquipmentPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    EquName = NameEdit(page);
    EquDesc = new QLineEdit(page);
    EquLocation = new QComboBox(page);
    EquProject = new QComboBox(page);
    EquContractor = new QComboBox(page);
    EquDiscipline = new QComboBox(page);
    EquSystem = new QComboBox(page);
    form->addRow(TranslateText(QStringLiteral("Equipment name")), EquName);
    form->addRow(TranslateText(QStringLiteral("Description")), EquDesc);
    form->addRow(TranslateText(QStringLiteral("Location")), EquLocation);
    form->addRow(TranslateText(QStringLiteral("Project")), EquProject);
    form->addRow(TranslateText(QStringLiteral("Contractor")), EquContractor);
    form->addRow(TranslateText(QStringLiteral("Discipline")), EquDiscipline);
    form->addRow(TranslateText(QStringLiteral("System")), EquSystem);
    return page;
}

QWidget *TNewItemDialog::NodePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    NodeName = NameEdit(page);
    NodeDesc = new QLineEdit(page);
    NodeLocation = new QComboBox(page);
    NodeX = CoordinateBox(page);
    NodeY = CoordinateBox(page);
    NodeZ = CoordinateBox(page);
    form->addRow(TranslateText(QStringLiteral("Node name")), NodeName);
    form->addRow(TranslateText(QStringLiteral("Description")), NodeDesc);
    form->addRow(TranslateText(QStringLiteral("Location")), NodeLocation);
    form->addRow(new QLabel(TranslateText(QStringLiteral("Node position [m]")), page));
    form->addRow(QStringLiteral("X"), NodeX);
    form->addRow(QStringLiteral("Y"), NodeY);
    form->addRow(QStringLiteral("Z"), NodeZ);
    return page;
}

QWidget *TNewItemDialog::DrumPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    DrumName = NameEdit(page);
    DrumDesc = new QLineEdit(page);
    DrumTypeBox = new QComboBox(page);
    DrumTypeDesc = ShownEdit(page);
    DrumSize = ShownEdit(page);
    DrumSizeLabel = new QLabel(TranslateText(QStringLiteral("Cable size")), page);
    form->addRow(TranslateText(QStringLiteral("Cable drum name")), DrumName);
    form->addRow(TranslateText(QStringLiteral("Description")), DrumDesc);
    form->addRow(TranslateText(QStringLiteral("Cable type")), DrumTypeBox);
    form->addRow(TranslateText(QStringLiteral("Description")), DrumTypeDesc);
    form->addRow(DrumSizeLabel, DrumSize);
    // The same handler as on the cable page, given the drum page's own widgets.
    connect(DrumTypeBox, &QComboBox::currentIndexChanged, this,
            [this] { CableTypeChanged(DrumTypeBox, DrumTypeDesc, DrumSize, DrumSizeLabel); });
    return page;
}

// Needs NewItemType to be set. An exception from loading the lists goes on to the caller, before
// any page has been chosen.
void TNewItemDialog::SetData()
{
    NewItemSeqNo = -1;
    static const char *const captions[] = {"New Cable", "New Equipment", "New Node", "New Cabledrum"};
    setWindowTitle(TranslateText(QLatin1String(captions[NewItemType])));
    FillLists();
    Pages->setCurrentIndex(int(NewItemType));
    // Only the requested tab is ever shown: the window takes its size alone.
    for (int page = 0; page < Pages->count(); ++page)
        Pages->widget(page)->setSizePolicy(page == int(NewItemType) ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                           page == int(NewItemType) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    adjustSize();
}

void TNewItemDialog::FillLists()
{
    // These lists are loaded for every item type, also where the page does not use them; only the
    // segregations wait for the cable case.
    const QStringList types = Db().Table<TDbCableTypeTable>().LoadTableToCb();
    const QStringList projects = Db().Table<TDbProjectTable>().LoadTableToCb(true);
    const QStringList systems = Db().Table<TDbFuncSystemTable>().LoadTableToCb(true);
    const QStringList disciplines = Db().Table<TDbDisciplineTable>().LoadTableToCb(true);
    const QStringList contractors = Db().Table<TDbContractorTable>().LoadTableToCb(true);
    const QStringList locations = Db().Table<TDbLocationTable>().LoadTableToCb(true);
    switch (NewItemType) {
    case nit_Cable:
        FillCodes(CableSegregation, Db().Table<TDbSegregationTable>().LoadTableToCb(true));
        FillCodes(CableTypeBox, types);
        FillCodes(CableProject, projects);
        FillCodes(CableSystem, systems);
        FillCodes(CableDiscipline, disciplines);
        FillCodes(CableContractor, contractors);
        break;
    case nit_Equ:
        FillCodes(EquLocation, locations);
        FillCodes(EquProject, projects);
        FillCodes(EquSystem, systems);
        FillCodes(EquDiscipline, disciplines);
        FillCodes(EquContractor, contractors);
        break;
    case nit_Node:
        FillCodes(NodeLocation, locations);
        break;
    case nit_CableDrum:
        FillCodes(DrumTypeBox, types);
        break;
    }
}

void TNewItemDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    Pages->setCurrentIndex(int(NewItemType));
    QLineEdit *const names[] = {CableName, EquName, NodeName, DrumName};
    // Indexed by the item type like the pages, so the array must keep their order.
    names[NewItemType]->setFocus();
}

// Shows the details of the chosen type. The old ones are cleared first, so that an empty choice,
// an unknown type or a failed lookup does not leave another type's description or size on screen.
void TNewItemDialog::CableTypeChanged(QComboBox *aTypeBox, QLineEdit *aDesc, QLineEdit *aSize, QLabel *aSizeLabel)
{
    aDesc->clear();
    aSize->clear();
    aSizeLabel->setToolTip(QString());
    // The whole entry is the type's name; it is not cut at a tab as the code lists are.
    const QString name = TrimText(aTypeBox->currentText());
    if (name.isEmpty())
        return;
    try {
        const auto type = Db().Table<TDbCableTypeTable>().Get(name);
        if (!type)
            return;
        aDesc->setText(type->DESCRIPTION);
        // A type whose specification is not known shows no size.
        const TCable_Spec *spec = SpecOfType(*type);
        if (!spec)
            return;
        aSize->setText(spec->GetDimensionAsStr() + QStringLiteral(" mm"));
        aSizeLabel->setToolTip(QStringLiteral("Cable Spec Code: ") + spec->Cable_Spec_Code + u'\n' +
                               QStringLiteral("Overall diam(mm): ") + FormatFloat3(spec->O_diam) + u'\n' +
                               QStringLiteral("Block size(mm): ") + FormatFloat3(spec->Block_Width) + u'x' +
                               FormatFloat3(spec->Block_Depth) + u'\n' + QStringLiteral("Weight(kg/m): ") +
                               FormatFloat3(spec->Weight));
    } catch (const std::exception &error) {
        // Handled here because this runs from a Qt signal, and an exception must not travel out
        // through Qt's event handling.
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

// Runs one attempt to create the item. The create methods report refusals themselves and return
// without setting a key, so the user can correct the entry and try again.
void TNewItemDialog::CreateClick()
{
    // Each attempt starts from -1, so the test at the end sees only its own result.
    NewItemSeqNo = -1;
    if (!HasNormalAccess())
        return;
    try {
        switch (NewItemType) {
        case nit_Cable: CreateCable(); break;
        case nit_Equ: CreateEquipment(); break;
        case nit_Node: CreateNode(); break;
        case nit_CableDrum: CreateDrum(); break;
        }
    } catch (const std::exception &error) {
        // Another user may have taken the name since it was looked up.
        NewItemSeqNo = -1;
        const QString message = QString::fromUtf8(error.what());
        // A unique violation gets the same plain notice as the name checks made before saving; any
        // other failure shows the text of the exception.
        IsUniqueViolation(message) ? InfoDlg(TranslateText(QStringLiteral("The name is already used"))) : ErrorDlg(message);
    }
    if (NewItemSeqNo > 0)
        accept();
}

// Tests the limits that differ by item type and shows the first refusal, the name before the
// description. aInfo only changes how a missing name is told, as a notice instead of an error;
// texts that are too long are errors either way.
bool TNewItemDialog::CheckName(const QString &aName, const QString &aDesc, int aLimit, int aDescLimit, bool aInfo)
{
    if (aName.isEmpty()) {
        const QString message = TranslateText(QStringLiteral("Error, item has no name"));
        aInfo ? InfoDlg(message) : ErrorDlg(message);
        return false;
    }
    // TooLongMessage gives an empty string for a text that fits. With a limit of 50, a name of 51
    // characters stops here before the description is looked at.
    for (const QString &refusal : {TooLongMessage(TranslateText(QStringLiteral("Name")), aName, aLimit),
                                   TooLongMessage(TranslateText(QStringLiteral("Description")), aDesc, aDescLimit)})
        if (!refusal.isEmpty()) {
            ErrorDlg(refusal);
            return false;
        }
    return true;
}

// Name, segregation and cable type are required; project, system, discipline and contractor may
// stay empty. The entries are checked before the database is asked about the name, and nothing is
// saved until all tests have passed.
void TNewItemDialog::CreateCable()
{
    const QString name = Text(CableName);
    if (!CheckName(name, Text(CableDesc), 50, 255, false))
        return;
    if (Code(CableSegregation).isEmpty())
        return ErrorDlg(TranslateText(QStringLiteral("Please select a segregation")));
    const QString typeName = TrimText(CableTypeBox->currentText());
    if (typeName.isEmpty())
        return ErrorDlg(QStringLiteral("Please select Cable type"));
    // Cables keep a tag row of their name: a name an equipment has is taken too.
    if (TNaturalKey::TagNameTaken(Con(), name))
        return InfoDlg(TranslateText(QStringLiteral("The name is already used")));
    TCable cable;
    cable.CABLE_NAME = name;
    cable.DESCRIPTION = Text(CableDesc);
    cable.CABLE_TYPE = typeName;
    cable.SEGREGATION_CODE = Code(CableSegregation);
    cable.PROJECT_CODE = Code(CableProject);
    cable.SYSTEM_NO = Code(CableSystem);
    cable.DISCIPLINE_CODE = Code(CableDiscipline);
    cable.CONTRACTOR_CODE = Code(CableContractor);
    const auto type = Db().Table<TDbCableTypeTable>().Get(typeName);
    const TCable_Spec *spec = type ? SpecOfType(*type) : nullptr;
    // The method comes from the type's specification; when the type or its specification is not
    // found, the cable is still saved, with -1.
    cable.INSTALLATION_REFERENCE_METHOD = spec ? spec->Installation_Reference_Method : -1;
    TCable_Utils::SaveNewCable(Con(), cable, true);
    // The key is read from the cable after saving; if saving throws, this line is skipped and no
    // key is set.
    NewItemSeqNo = cable.CABLE_SEQ_NO;
}

void TNewItemDialog::CreateEquipment()
{
    const QString name = Text(EquName);
    if (!CheckName(name, Text(EquDesc), 50, 255, false))
        return;
    auto &tags = Db().Table<TDbTagTable>();
    // One name space with the cables, checked both ways.
    if (TNaturalKey::TagNameTaken(Con(), name))
        return InfoDlg(TranslateText(QStringLiteral("The name is already used")));
    // This call tells of a failure by a result other than 0, so a name taken in the meantime has
    // to be recognised from the logged database error, not in CreateClick's catch.
    if (tags.Add(name, Text(EquDesc), QStringLiteral("PL"), QString(), Code(EquLocation), Code(EquProject),
                 Code(EquSystem), Code(EquDiscipline), Code(EquContractor)) != 0) {
        if (IsUniqueViolation(LastLoggedDbError()))
            InfoDlg(TranslateText(QStringLiteral("The name is already used")));
        return;
    }
    // The key is fetched by reading the new row back under its name.
    if (const auto tag = tags.Get(name))
        NewItemSeqNo = tag->TAG_SEQ_NO;
}

// Node names are tested through their own key, apart from the tag names that cables and equipment
// share. The position must be free as well.
void TNewItemDialog::CreateNode()
{
    const QString name = Text(NodeName);
    if (!CheckName(name, Text(NodeDesc), 255, 255, false))
        return;
    if (TNaturalKey::Node().Taken(Con(), name))
        return InfoDlg(TranslateText(QStringLiteral("The name is already used")));
    // Boxes the user did not touch hand over 0, 0, 0, which is compared like any other position.
    // The details text names the node found and its location, so the user can look it up.
    if (const auto near = TNode_Utils::GetNodeByCoords(Con(), 0, NodeX->value(), NodeY->value(), NodeZ->value())) {
        ShowMessageDetailDialog(QStringLiteral("Error"), QStringLiteral("Node with same coordinates (within 1 cm) already exists"),
                                QStringLiteral("Node : ") + near->node_no + QStringLiteral(" Location : ") +
                                    near->location_code);
        return;
    }
    TNode node;
    node.node_no = name;
    node.description = Text(NodeDesc);
    node.location_code = Code(NodeLocation);
    node.x = NodeX->value();
    node.y = NodeY->value();
    node.z = NodeZ->value();
    node.Save(Con());
    // Valid only after Save, which leaves the new key in the node.
    NewItemSeqNo = node.node_seq_no;
}

// Drums allow 100 characters for the name and for the description, and tell of missing entries by
// notices. Here the name is looked up before the cable type is asked for.
void TNewItemDialog::CreateDrum()
{
    const QString name = Text(DrumName);
    if (!CheckName(name, Text(DrumDesc), 100, 100, true))
        return;
    if (TDrum_Utils::DrumExistsInDb(Con(), name))
        return InfoDlg(TranslateText(QStringLiteral("The name is already used")));
    const QString typeName = TrimText(DrumTypeBox->currentText());
    if (typeName.isEmpty())
        return InfoDlg(QStringLiteral("Please choose cable type"));
    const auto type = Db().Table<TDbCableTypeTable>().Get(typeName);
    TDrum drum;
    drum.DRUM_NAME = name;
    drum.DESCRIPTION = Text(DrumDesc);
    drum.CABLE_TYPE = typeName;
    // A new drum starts with the greatest drum length of its type: a MAX_DRUM_LENGTH of 500 gives
    // a LENGTH of 500. It is 0 when the type is not found.
    drum.LENGTH = type ? type->MAX_DRUM_LENGTH : 0;
    drum.SaveNew(Con());
    NewItemSeqNo = drum.DRUM_SEQ_NO;
}

// Returns the key of the new item, or -1 when the user cancels or the lists can't be loaded; in
// the latter case the dialog is not opened. aNewName may be null and is written only when an item
// was created.
int ShowNewItemDialog(TNewItemType aType, QString *aNewName)
{
    TNewItemDialog dialog(DialogOwnerWindow());
    // Must come before SetData, which takes caption, lists and page from the type.
    dialog.NewItemType = aType;
    try {
        dialog.SetData();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return -1;
    }
    dialog.exec();
    if (aNewName && dialog.NewItemSeqNo > 0)
        *aNewName = dialog.NewItemName();
    return dialog.NewItemSeqNo;
}

// Trims the name field as the create methods do, so the caller gets the name in the form handed
// over for saving.
QString TNewItemDialog::NewItemName() const
{
    const QLineEdit *names[] = {CableName, EquName, NodeName, DrumName};
    return TrimText(names[NewItemType]->text());
}
