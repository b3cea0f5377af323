/*
 * Runs the modal editor for a cableway or one of its segments, new or existing, as EditType and
 * openMode say. The constructor builds the widgets without data; the first show calls Load, which
 * fills the combos, hides the groups that do not apply and goes on to OpenCableway or OpenSegment,
 * so the host must set its fields before showing. ChangeType keeps the chosen type in
 * FCableWayType, from which methods, shape texts and widths follow. SaveClick runs Validate,
 * copies the fields into records and hands them to TCablewayEdit; new keys are left in CWY_Seq_No
 * and Seg_Seq_No.
 */
#include "uFrmCablewaySegment.h"

#include "CableWay.h"
#include "CableWayType.h"
#include "CablewayEdit.h"
#include "DbModify.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "GuardedCall.h"
#include "Node.h"
#include "Node_Connection.h"
#include "Segment.h"
#include "Segregation.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {
QSqlDatabase Con()
{
    return DomainSettings().Db->SDACCon();
}

// The default pattern keeps at most three decimals, so a number read back from a field can differ
// slightly from the stored one: 33.3333 shows as 33.333.
QString Number(double aValue, const char *aPattern = "0.###")
{
    return FormatFloatPattern(aValue, QString::fromLatin1(aPattern));
}

QString MethodWord()
{
    return TranslateText(QStringLiteral("Reference installation method"));
}

// Indexed like edOffset, lblNodePos and lblAbsPos: 0 to 2 are X, Y and Z of the from end, 3 to 5
// those of the to end. Validate picks the name by the index of the field, so a bad edOffset[4] is
// reported as "Offset to Y".
const char *const kOffsetNames[6] = {"Offset from X", "Offset from Y", "Offset from Z",
                                     "Offset to X",   "Offset to Y",   "Offset to Z"};
} // namespace

TfrmCablewaySegment::TfrmCablewaySegment(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmCablewaySegment"));
    setWindowTitle(QStringLiteral("Segment"));
    auto *layout = new QVBoxLayout(this);
    BuildCablewayGroup();
    BuildSegmentGroup();
    BuildPositionGroup();
    layout->addWidget(gbCableway);
    layout->addWidget(gbSegment);
    layout->addWidget(gbPosition);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // SaveClick closes the dialog itself through accept, so a failed check leaves it open with the
    // entries kept.
    connect(btnSave, &QPushButton::clicked, this, [this] { RunGuarded([&] { SaveClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCablewaySegment::~TfrmCablewaySegment() = default;

void TfrmCablewaySegment::BuildCablewayGroup()
{
    gbCableway = new QGroupBox(QStringLiteral("Cableway data"), this);
    auto *grid = new QGridLayout(gbCableway);
    cbCablewayType = new QComboBox(gbCableway);
    edWeightFactor = new QLineEdit(gbCableway);
    edLength = new QLineEdit(gbCableway);
    lblShapeCableway = new QLabel(gbCableway);
    grid->addWidget(new QLabel(QStringLiteral("Cableway type"), gbCableway), 0, 0);
    grid->addWidget(cbCablewayType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Weight Factor"), gbCableway), 1, 0);
    grid->addWidget(edWeightFactor, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Length [m]"), gbCableway), 2, 0);
    grid->addWidget(edLength, 2, 1);
    grid->addWidget(lblShapeCableway, 3, 0, 1, 2);
    // activated fires when the user picks an item, not on setCurrentIndex. Code that sets the
    // index must therefore call ChangeType itself, as LoadCableway and OpenCableway do.
    connect(cbCablewayType, &QComboBox::activated, this, [this](int aIndex) { RunGuarded([&] { ChangeType(aIndex); }); });
}

void TfrmCablewaySegment::BuildSegmentGroup()
{
    gbSegment = new QGroupBox(QStringLiteral("Segment data"), this);
    auto *grid = new QGridLayout(gbSegment);
    edName = new QLineEdit(gbSegment);
    edDescription = new QLineEdit(gbSegment);
    cbSegregation = new QComboBox(gbSegment);
    cbMethod = new QComboBox(gbSegment);
    cbMethod->installEventFilter(this);
    edFillFactor = new QLineEdit(gbSegment);
    lblSegregation = new QLabel(QStringLiteral("Segregation"), gbSegment);
    lblMethod = new QLabel(MethodWord(), gbSegment);
    lblShapeSegment = new QLabel(gbSegment);
    lblSize = new QLabel(gbSegment);
    int row = 0;
    // row++ sits in the second call, so label and field share a row before the next pair moves
    // down.
    const auto add = [&](QWidget *aLabel, QWidget *aField) {
        grid->addWidget(aLabel, row, 0);
        grid->addWidget(aField, row++, 1);
    };
    add(new QLabel(QStringLiteral("Name"), gbSegment), edName);
    add(new QLabel(QStringLiteral("Description"), gbSegment), edDescription);
    add(lblSegregation, cbSegregation);
    add(lblMethod, cbMethod);
    add(new QLabel(QStringLiteral("Fill Factor"), gbSegment), edFillFactor);
    grid->addWidget(lblShapeSegment, row++, 0, 1, 2);
    grid->addWidget(lblSize, row++, 0, 1, 2);
    gbSegmentWidth = new QGroupBox(QStringLiteral("Segment Width"), gbSegment);
    auto *width = new QHBoxLayout(gbSegmentWidth);
    edWidthMm = new QLineEdit(gbSegmentWidth);
    edWidthPct = new QLineEdit(gbSegmentWidth);
    width->addWidget(edWidthMm);
    width->addWidget(new QLabel(QStringLiteral("mm"), gbSegmentWidth));
    width->addWidget(edWidthPct);
    width->addWidget(new QLabel(QStringLiteral("%"), gbSegmentWidth));
    grid->addWidget(gbSegmentWidth, row++, 0, 1, 2);
    auto *gridGroup = new QGroupBox(QStringLiteral("Width for segments in cableway"), gbSegment);
    auto *gridLayout = new QVBoxLayout(gridGroup);
    // Row 0 takes the headings, row 1 the percentages and row 2 the millimetres; FillWidthGrid
    // writes them.
    gridWidth = new QTableWidget(3, 3, gridGroup);
    gridWidth->horizontalHeader()->hide();
    gridWidth->verticalHeader()->hide();
    gridWidth->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridWidth->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridWidth->setFixedHeight(3 * 24 + 4);
    for (int r = 0; r < 3; ++r)
        gridWidth->setRowHeight(r, 24);
    gridLayout->addWidget(gridWidth);
    gridGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid->addWidget(gridGroup, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    connect(edWidthMm, &QLineEdit::textChanged, this, [this] { WidthMmChanged(); });
    connect(edWidthPct, &QLineEdit::textChanged, this, [this] { WidthPctChanged(); });
}

void TfrmCablewaySegment::BuildPositionGroup()
{
    gbPosition = new QGroupBox(QStringLiteral(" Position "), this);
    auto *grid = new QGridLayout(gbPosition);
    lblNodes = new QLabel(gbPosition);
    grid->addWidget(new QLabel(QStringLiteral("The cableway runs"), gbPosition), 0, 0);
    grid->addWidget(lblNodes, 0, 1, 1, 6);
    const QStringList axes{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(new QLabel((i < 3 ? QStringLiteral("From ") : QStringLiteral("To ")) + axes.at(i % 3), gbPosition),
                        1, i + 1);
    grid->addWidget(new QLabel(QStringLiteral("Node positions [m]"), gbPosition), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Offset for cableway [m]"), gbPosition), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Cableway absolute position [m]"), gbPosition), 4, 0);
    // All arrays of this group share one index, the three axes of the from end first. Typing and
    // setText both emit textChanged, so filling the offsets from code recalculates the absolute
    // positions as well.
    for (int i = 0; i < 6; ++i) {
        lblNodePos[i] = new QLabel(gbPosition);
        edOffset[i] = new QLineEdit(gbPosition);
        edOffset[i]->setAlignment(Qt::AlignRight);
        lblAbsPos[i] = new QLabel(gbPosition);
        grid->addWidget(lblNodePos[i], 2, i + 1);
        grid->addWidget(edOffset[i], 3, i + 1);
        grid->addWidget(lblAbsPos[i], 4, i + 1);
        connect(edOffset[i], &QLineEdit::textChanged, this, [this] { OffsetsChanged(); });
    }
}

void TfrmCablewaySegment::showEvent(QShowEvent *aEvent)
{
    // Loading waits for the first show because it reads EditType, openMode and the keys, which the
    // constructor does not get. FLoaded keeps a later show from overwriting what has been typed.
    if (!FLoaded)
        RunGuarded([&] { Load(); });
    QDialog::showEvent(aEvent);
}

// Swallows the mouse press on the method combo while no type is chosen. FillMethods fills that
// list by the shape of the type, so it would open empty; returning true keeps the press from
// reaching the combo.
bool TfrmCablewaySegment::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == cbMethod && aEvent->type() == QEvent::MouseButtonPress && !FCableWayType) {
        InfoDlg(QStringLiteral("Cableway type must be chosen first"));
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// In millimetres, and 0 while no type is chosen. Code that divides by it must first test for a
// width above 0.1, as the methods below do.
float TfrmCablewaySegment::CableWayWidth() const
{
    return FCableWayType ? FCableWayType->CWT_WIDTH : 0;
}

void TfrmCablewaySegment::Load()
{
    FLoaded = true;
    FTypes = TCableWayTypeUtils::LoadAllCableWayTypes(Con(), QString());
    cbCablewayType->clear();
    for (const auto &type : FTypes)
        cbCablewayType->addItem(type->CWT_NAME, type->CWT_SEQ_NO);
    // Adding the first item to an empty combo selects it. -1 takes that back, so no type is on
    // show while FCableWayType is still null.
    cbCablewayType->setCurrentIndex(-1);
    TKeyedItems segregations;
    TSegregation_Utils::AddToCombo(Con(), segregations);
    cbSegregation->clear();
    for (const TKeyedItem &item : segregations)
        cbSegregation->addItem(item.Text, item.Key);
    // Validate asks for a segregation as long as the index is -1, so the first item must not stay
    // selected by itself.
    cbSegregation->setCurrentIndex(-1);
    edLength->setReadOnly(AutomaticLength);
    edLength->setFocusPolicy(AutomaticLength ? Qt::NoFocus : Qt::StrongFocus);
    const bool cableway = EditType == TEditType::sgCableway;
    gbCableway->setVisible(cableway);
    gbPosition->setVisible(cableway);
    // A new cableway is saved together with its first segment, so both groups show; an existing
    // cableway is edited without the segment fields.
    gbSegment->setVisible(!cableway || openMode == TOpenMode::omNew);
    if (cableway)
        OpenCableway();
    else
        OpenSegment();
}

void TfrmCablewaySegment::LoadCableway()
{
    FCableway = TCableWayUtils::Get(Con(), CWY_Seq_No);
    NCO_Seq_No = FCableway->CWY_NCO_SEQ_NO;
    const int type = cbCablewayType->findData(FCableway->CWY_CWT_SEQ_NO);
    cbCablewayType->setCurrentIndex(type);
    FCablesInSegmentCount = TCableWayUtils::GetCableCountInCableway(Con(), CWY_Seq_No);
    // Puts the default weight factor of the type into its field, so it has to run before the
    // stored factor is written below. FCableWayType is still null on this first call, so the shape
    // check lets the stored type through even when the cableway holds cables.
    ChangeType(type);
    const double offsets[6] = {FCableway->CWY_FROM_DX, FCableway->CWY_FROM_DY, FCableway->CWY_FROM_DZ,
                               FCableway->CWY_TO_DX,   FCableway->CWY_TO_DY,   FCableway->CWY_TO_DZ};
    for (int i = 0; i < 6; ++i)
        edOffset[i]->setText(Number(offsets[i]));
    // Written after the offsets: with AutomaticLength each change of an offset recalculates the
    // length, and the stored length would be lost if it came first.
    edLength->setText(Number(FCableway->CWY_LENGTH));
    edWeightFactor->setText(Number(FCableway->CWY_MAX_WEIGHT_FACTOR));
}

void TfrmCablewaySegment::OpenSegment()
{
    LoadCableway();
    // Needs the width of the type, which LoadCableway has just set through ChangeType. ShowShape
    // ran there before the sum was read, so it runs once more: with 200 of 300 mm taken by other
    // segments it now offers 100 mm.
    FWidthSumOfOtherSegments = TCablewayEdit::OtherSegmentsWidth(Con(), CWY_Seq_No, Seg_Seq_No, CableWayWidth());
    ShowShape(true);
    if (openMode == TOpenMode::omNew) {
        setWindowTitle(QStringLiteral("New Segment for Cableway"));
        edName->setText(QStringLiteral("Segment"));
        edFillFactor->setText(Number(FCableWayType ? FCableWayType->CWT_DEF_FILL_FACTOR : 0));
        if (NewSegregationCode >= 0)
            cbSegregation->setCurrentIndex(cbSegregation->findData(NewSegregationCode));
        if (NewInstallationReferenceMethod >= 0)
            cbMethod->setCurrentIndex(cbMethod->findData(NewInstallationReferenceMethod));
        AskFullCableway();
        return;
    }
    FSegment = TSegmentUtils::GetSegmentFromDb(Con(), Seg_Seq_No);
    edName->setText(FSegment->SEGMENT_NAME);
    edDescription->setText(FSegment->DESCRIPTION);
    // The item text starts with the code, which ends at the first double space and is compared
    // without regard to case. Without a match the index stays at -1 and Validate asks for a
    // choice.
    for (int i = 0; i < cbSegregation->count(); ++i)
        if (cbSegregation->itemText(i).section(QStringLiteral("  "), 0, 0).compare(FSegment->SEGREGATION_CODE,
                                                                                   Qt::CaseInsensitive) == 0)
            cbSegregation->setCurrentIndex(i);
    cbMethod->setCurrentIndex(cbMethod->findData(FSegment->INSTALLATION_REFERENCE_METHOD));
    edFillFactor->setText(Number(FSegment->MAX_FILL_FACTOR));
    {
        // The blockers keep the two fields from recalculating each other, so both show what the
        // stored percentage gives: 50 % of a 300 mm cableway is 150 mm.
        const QSignalBlocker blockMm(edWidthMm), blockPct(edWidthPct);
        edWidthMm->setText(Number(CableWayWidth() / 100 * FSegment->CABLEWAY_FILL_PCT));
        edWidthPct->setText(Number(FSegment->CABLEWAY_FILL_PCT));
    }
    // While the segment is in use its segregation and method can be seen but not changed; name,
    // description, fill factor and width stay open.
    const bool routed = TSegmentUtils::IsSegmentUsed(Con(), Seg_Seq_No);
    for (QWidget *widget : {static_cast<QWidget *>(cbSegregation), static_cast<QWidget *>(cbMethod),
                            static_cast<QWidget *>(lblSegregation), static_cast<QWidget *>(lblMethod)})
        widget->setEnabled(!routed);
}

void TfrmCablewaySegment::AskFullCableway()
{
    if (!FCableWayType)
        return;
    const int shape = FCableWayType->CWT_SHAPE_SEQ_NO;
    if ((shape != 0 && shape != 1 && shape != 3) || (CableWayWidth() - FWidthSumOfOtherSegments) + 1 >= 1)
        return;
    if (ConfirmDlg(QStringLiteral("Cableway is full\r\nDo you want to decrease the widest segment in the cableway by 1 mm?"))) {
        // Narrowed together with the save, so that Cancel leaves the cableway as it was.
        FNarrowWidest = true;
        // The fields already show the state after the narrowing, which itself waits for the save.
        // The new segment is offered the freed 1 mm, 0.5 % of a 200 mm cableway, and the sum of
        // the others is kept from falling below 0.
        FWidthSumOfOtherSegments = std::max(0.0f, FWidthSumOfOtherSegments - 1);
        const QSignalBlocker blockMm(edWidthMm), blockPct(edWidthPct);
        edWidthMm->setText(QStringLiteral("1"));
        edWidthPct->setText(Number(CableWayWidth() <= 0.1f ? 0 : 1 / CableWayWidth() * 100));
        FillWidthGrid();
    } else {
        InfoDlg(QStringLiteral("It will not be possible to save new segment"));
        btnSave->setEnabled(false);
    }
}

void TfrmCablewaySegment::OpenCableway()
{
    const std::unique_ptr<TNode_Connection> connection =
        TNode_ConnectionUtils::Load(Con(), openMode == TOpenMode::omNew ? NCO_Seq_No : TCableWayUtils::Get(Con(), CWY_Seq_No)->CWY_NCO_SEQ_NO);
    if (!connection)
        throw TObjectError(QStringLiteral("The node connection no longer exists."));
    iNode_Seq_NoFrom = connection->NCO_FROM_NODE_SEQ_NO;
    iNode_Seq_NoTo = connection->NCO_TO_NODE_SEQ_NO;
    const auto from = TNode_Utils::GetNodeFromDb(Con(), iNode_Seq_NoFrom);
    const auto to = TNode_Utils::GetNodeFromDb(Con(), iNode_Seq_NoTo);
    if (!from || !to)
        throw TObjectError(QStringLiteral("An end node of the node connection no longer exists."));
    lblNodes->setText(QStringLiteral("from ") + from->location_code + QLatin1Char(' ') + from->node_no
                      + QStringLiteral(" to ") + to->location_code + QLatin1Char(' ') + to->node_no);
    // The positions must be in FNodePos before the offset fields are filled, since each change
    // there runs OffsetsChanged, which adds the two.
    const double positions[6] = {from->x, from->y, from->z, to->x, to->y, to->z};
    for (int i = 0; i < 6; ++i) {
        FNodePos[i] = positions[i];
        lblNodePos[i]->setText(Number(positions[i]));
    }
    if (openMode == TOpenMode::omNew) {
        setWindowTitle(QStringLiteral("New Cableway"));
        edWeightFactor->setText(QStringLiteral("1"));
        edName->setText(QStringLiteral("Segment"));
        // AddToOffset is used twice: here for the proposed ends of the new cableway, and at the
        // save, where it goes to SaveNewCableway together with SubsequentCableways.
        const TCablewayOffset offset = AddCablewayOffsets(BaseOffset, AddToOffset);
        const float amounts[6] = {offset.FromX, offset.FromY, offset.FromZ, offset.ToX, offset.ToY, offset.ToZ};
        for (int i = 0; i < 6; ++i)
            edOffset[i]->setText(Number(amounts[i]));
        if (NewSegregationCode >= 0)
            cbSegregation->setCurrentIndex(cbSegregation->findData(NewSegregationCode));
        if (NewCablewayType >= 0) {
            const int type = cbCablewayType->findData(NewCablewayType);
            cbCablewayType->setCurrentIndex(type);
            // Must come before the method is selected below: FillMethods puts the methods for the
            // shape into the list, and findData finds nothing in an empty one. It also replaces
            // the weight factor of 1 by the default of the type.
            ChangeType(type);
        }
        if (NewInstallationReferenceMethod >= 0)
            cbMethod->setCurrentIndex(cbMethod->findData(NewInstallationReferenceMethod));
        ShowShape(true);
        lblShapeCableway->hide();
        // A new cableway always gets the length of its ends, also without automatic length.
        OffsetsChanged();
        // Works on the label texts, so on coordinates already rounded to three decimals. Ends at
        // 0, 0, 0 and 3, 4, 0 give 9 + 16 + 0 = 25 and a length of 5.
        double length = 0;
        for (int i = 0; i < 3; ++i)
            length += std::pow(lblAbsPos[i + 3]->text().toDouble() - lblAbsPos[i]->text().toDouble(), 2);
        edLength->setText(Number(std::sqrt(length)));
    } else {
        setWindowTitle(QStringLiteral("Cableway ") + QString::number(CablewayNo));
        LoadCableway();
    }
    edOffset[0]->setFocus();
}

// aIndex counts in FTypes, which Load puts into the combo in the same order. False means that the
// type stays as it was: the index was out of range, such as the -1 of a failed findData, or the
// change of shape was refused.
bool TfrmCablewaySegment::ChangeType(int aIndex)
{
    if (aIndex < 0 || aIndex >= int(FTypes.size()))
        return false;
    const TCableWayType *chosen = FTypes.at(size_t(aIndex)).get();
    // Cables bind the cableway to its shape, not to its type, so another type of the same shape is
    // accepted. After a refusal the combo goes back to FCWTIndex; setCurrentIndex does not emit
    // activated, so this method is not entered again.
    if (FCablesInSegmentCount >= 1 && FCableWayType && chosen->CWT_SHAPE_SEQ_NO != FCableWayType->CWT_SHAPE_SEQ_NO) {
        InfoDlg(QStringLiteral("Cannot change shape of Cableway with cables."));
        cbCablewayType->setCurrentIndex(FCWTIndex);
        return false;
    }
    // Borrowed from FTypes, which holds the object; refilling that list would leave this pointer
    // dangling.
    FCableWayType = chosen;
    FCWTIndex = aIndex;
    FillMethods();
    // Weight and fill factor typed before are replaced by the defaults of the new type.
    edWeightFactor->setText(Number(chosen->CWT_DEF_WEIGHT_FACTOR));
    edFillFactor->setText(Number(chosen->CWT_DEF_FILL_FACTOR));
    ShowShape(true);
    return true;
}

void TfrmCablewaySegment::FillMethods()
{
    // Read before clear empties the combo. A method that the new shape also offers stays chosen;
    // otherwise the first one is taken.
    const QVariant kept = cbMethod->currentData();
    cbMethod->clear();
    if (!FCableWayType)
        return;
    for (const auto &[name, method] : TSegmentUtils::InstallationMethodsForShape(FCableWayType->CWT_SHAPE_SEQ_NO))
        cbMethod->addItem(name, method);
    const int index = kept.isValid() ? cbMethod->findData(kept) : -1;
    cbMethod->setCurrentIndex(index >= 0 ? index : 0);
}

// Hides the widgets that depend on the shape and then shows those that apply, so a missing type or
// an unknown shape leaves none of them behind. The width fields and the grid are for shapes 1 and
// 3, the same two for which WriteSegment stores a share of the width.
void TfrmCablewaySegment::ShowShape(bool aRefillWidth)
{
    for (QWidget *widget : {static_cast<QWidget *>(lblShapeCableway), static_cast<QWidget *>(lblShapeSegment),
                            static_cast<QWidget *>(lblSize), static_cast<QWidget *>(gbSegmentWidth),
                            static_cast<QWidget *>(gridWidth->parentWidget())})
        widget->hide();
    FillWidthGrid();
    if (!FCableWayType)
        return;
    const TCableWayType &t = *FCableWayType;
    // What the other segments leave: with 120 of 300 mm taken it is 180 mm. Shapes 1 and 3 show it
    // as their size, and the width fields propose it as 180 mm and 60 %.
    const float available = t.CWT_WIDTH - FWidthSumOfOtherSegments;
    QString shape, size;
    switch (t.CWT_SHAPE_SEQ_NO) {
    case 0: shape = QStringLiteral("Diameter"); size = Number(std::round(t.CWT_DIAMETER)) + QStringLiteral("mm"); break;
    case 1:
        shape = QStringLiteral("Height and width");
        size = Number(t.CWT_DEPTH) + QStringLiteral("x") + Number(std::round(available)) + QStringLiteral("mm²");
        break;
    case 2:
        shape = QStringLiteral("Frame height, width");
        size = QString::number(t.CWT_FRAME_COUNT) + QStringLiteral("  x  ") + Number(t.CWT_FRAME_DEPTH) + QStringLiteral("x")
               + Number(t.CWT_FRAME_WIDTH) + QStringLiteral("mm²");
        break;
    case 3: shape = QStringLiteral("Width"); size = Number(std::round(available)) + QStringLiteral("mm"); break;
    case 4: shape = QStringLiteral("Unlimited"); size = QStringLiteral("Unlimited"); break;
    default: return;
    }
    for (QLabel *label : {lblShapeCableway, lblShapeSegment}) {
        label->setText(QStringLiteral("Shape of cableway: ") + shape);
        label->show();
    }
    lblSize->setText(QStringLiteral("Size: ") + size);
    lblSize->show();
    if (t.CWT_SHAPE_SEQ_NO != 1 && t.CWT_SHAPE_SEQ_NO != 3)
        return;
    gbSegmentWidth->show();
    gridWidth->parentWidget()->show();
    // An existing segment keeps its width once it is loaded. OpenSegment calls this before
    // FSegment is set, so the fields first get the free width and then the stored one.
    if (aRefillWidth && !(openMode == TOpenMode::omEdit && EditType == TEditType::sgSegment && FSegment)) {
        const QSignalBlocker blockMm(edWidthMm), blockPct(edWidthPct);
        edWidthMm->setText(Number(available));
        edWidthPct->setText(Number(t.CWT_WIDTH <= 0.1f ? 0 : available / t.CWT_WIDTH * 100));
    }
}

void TfrmCablewaySegment::FillWidthGrid()
{
    const QStringList heads{QStringLiteral("Available Width"), QStringLiteral("Width of other Segments"),
                            QStringLiteral("Cableway Width")};
    const float width = CableWayWidth();
    const float others = FWidthSumOfOtherSegments;
    for (int c = 0; c < 3; ++c) {
        auto *head = new QTableWidgetItem(heads.at(c));
        head->setBackground(QColor(0x87, 0xCE, 0xEB));
        // setItem takes ownership and deletes the item that was in the cell, so the grid can be
        // refilled as often as needed.
        gridWidth->setItem(0, c, head);
        // The dashes stand while no type is chosen. With a width of 0.1 mm or less the first two
        // columns keep the dash for the percentage, which avoids dividing by zero. For 300 mm with
        // 120 taken the columns read 60 %, 40 % and 100 %.
        QString pct = QStringLiteral("-"), mm = QStringLiteral("-");
        if (FCableWayType) {
            const float values[3] = {width - others, others, width};
            mm = Number(values[c], "0.#") + QStringLiteral(" mm");
            if (c == 2)
                pct = QStringLiteral("100 %");
            else if (width > 0.1f)
                pct = Number(values[c] / width * 100, "0.#") + QStringLiteral(" %");
        }
        gridWidth->setItem(1, c, new QTableWidgetItem(pct));
        gridWidth->setItem(2, c, new QTableWidgetItem(mm));
    }
}

// Setting the other field emits its textChanged at once. Without FUpdatingWidth that handler would
// write back a rounded value: 100 mm of 300 shows as 33.333 %, which would turn the 100 into
// 99.999. Text that is no number counts as 0 here.
void TfrmCablewaySegment::WidthMmChanged()
{
    if (FUpdatingWidth)
        return;
    FUpdatingWidth = true;
    const double mm = ParseNumberTolerant(TrimText(edWidthMm->text())).value_or(0);
    edWidthPct->setText(Number(CableWayWidth() <= 0.1f ? 0 : mm / CableWayWidth() * 100));
    FUpdatingWidth = false;
}

// The way back, 25 % of 300 mm giving 75 mm. A typed percentage reaches the record through this
// field, since WriteSegment reads the millimetres.
void TfrmCablewaySegment::WidthPctChanged()
{
    if (FUpdatingWidth)
        return;
    FUpdatingWidth = true;
    const double pct = ParseNumberTolerant(TrimText(edWidthPct->text())).value_or(0);
    edWidthMm->setText(Number(CableWayWidth() <= 0.1f ? 0 : pct * CableWayWidth() / 100));
    FUpdatingWidth = false;
}

// Runs while the user is still typing, so text that is no number counts as 0 without a message;
// Validate refuses it at the save.
void TfrmCablewaySegment::OffsetsChanged()
{
    double absolute[6];
    for (int i = 0; i < 6; ++i) {
        absolute[i] = FNodePos[i] + ParseNumberTolerant(TrimText(edOffset[i]->text())).value_or(0);
        lblAbsPos[i]->setText(Number(absolute[i]));
    }
    // The straight distance between the two ends, from the unrounded sums: 3 m apart in X and 4 m
    // in Y gives 5.
    if (AutomaticLength)
        edLength->setText(Number(std::sqrt(std::pow(absolute[3] - absolute[0], 2) + std::pow(absolute[4] - absolute[1], 2)
                                           + std::pow(absolute[5] - absolute[2], 2))));
}

// On failure aValue keeps its former content, so callers have to stop on false.
bool TfrmCablewaySegment::ReadNumber(QLineEdit *aEdit, const QString &aField, double &aValue) const
{
    const std::optional<double> value = ParseNumberTolerant(TrimText(aEdit->text()));
    if (!value) {
        InfoDlg(aField + QStringLiteral(" is not a number: ") + aEdit->text());
        aEdit->setFocus();
        return false;
    }
    aValue = *value;
    return true;
}

// Stops at the first bad field, so the user gets one message at a time. WriteCableway and
// WriteSegment dereference the parsed numbers without a test, so a number they read must be
// checked here first; a new field needs a line in both places.
bool TfrmCablewaySegment::Validate()
{
    double value = 0;
    const bool cableway = EditType == TEditType::sgCableway;
    if (cableway) {
        if (!FCableWayType) {
            InfoDlg(QStringLiteral("Please choose a Cableway Type"));
            cbCablewayType->setFocus();
            return false;
        }
        if (!ReadNumber(edWeightFactor, QStringLiteral("Weight Factor"), value))
            return false;
        if (value < 0 || value > 1) {
            InfoDlg(QStringLiteral("Weight factor must be between 0 and 1"));
            edWeightFactor->setFocus();
            return false;
        }
        if (!ReadNumber(edLength, QStringLiteral("Length [m]"), value))
            return false;
        if (value < 0) {
            InfoDlg(QStringLiteral("Length [m] must not be negative"));
            edLength->setFocus();
            return false;
        }
        for (int i = 0; i < 6; ++i)
            if (!ReadNumber(edOffset[i], QString::fromLatin1(kOffsetNames[i]), value))
                return false;
    }
    // The segment fields are hidden for an existing cableway, so their checks would ask for
    // entries the user cannot make. A new cableway goes on and has to pass both halves.
    if (cableway && openMode == TOpenMode::omEdit)
        return true;
    if (TrimText(edName->text()).isEmpty()) {
        InfoDlg(QStringLiteral("Please enter a segment name"));
        edName->setFocus();
        return false;
    }
    if (cbSegregation->currentIndex() < 0) {
        InfoDlg(QStringLiteral("Please choose a segregation"));
        cbSegregation->setFocus();
        return false;
    }
    if (cbMethod->currentIndex() < 0) {
        InfoDlg(QStringLiteral("Please choose a ") + MethodWord());
        cbMethod->setFocus();
        return false;
    }
    if (!ReadNumber(edFillFactor, QStringLiteral("Fill Factor"), value))
        return false;
    if (value < 0) {
        InfoDlg(QStringLiteral("Fill Factor must not be negative"));
        edFillFactor->setFocus();
        return false;
    }
    // isVisibleTo leaves aside whether the dialog itself is on screen and asks whether the group
    // is hidden within it; ShowShape decides that by the shape.
    if (gbSegmentWidth->isVisibleTo(this)) {
        if (!ReadNumber(edWidthMm, QStringLiteral("Segment Width [mm]"), value)
            || !ReadNumber(edWidthPct, QStringLiteral("Segment Width [%]"), value))
            return false;
        // value now holds the percentage, which was read last. As the two fields follow each other
        // this also limits the millimetres: 330 mm of 300 gives 110 % and is refused.
        if (value < 0 || value > 100) {
            InfoDlg(QStringLiteral("Segment Width [%] must lie between 0 and 100"));
            edWidthPct->setFocus();
            return false;
        }
    }
    return true;
}

// Expects that Validate has passed. Fields of the record that the dialog does not edit are left
// alone, which is why SaveClick passes a copy of the loaded record for an existing cableway.
void TfrmCablewaySegment::WriteCableway(TCableWay &aCableway) const
{
    if (openMode == TOpenMode::omNew)
        aCableway.CWY_NCO_SEQ_NO = NCO_Seq_No;
    aCableway.CWY_CWT_SEQ_NO = FCableWayType->CWT_SEQ_NO;
    aCableway.CWY_MAX_WEIGHT_FACTOR = *ParseNumberTolerant(TrimText(edWeightFactor->text()));
    aCableway.CWY_LENGTH = *ParseNumberTolerant(TrimText(edLength->text()));
    double *offsets[6] = {&aCableway.CWY_FROM_DX, &aCableway.CWY_FROM_DY, &aCableway.CWY_FROM_DZ,
                          &aCableway.CWY_TO_DX,   &aCableway.CWY_TO_DY,   &aCableway.CWY_TO_DZ};
    for (int i = 0; i < 6; ++i)
        *offsets[i] = *ParseNumberTolerant(TrimText(edOffset[i]->text()));
}

void TfrmCablewaySegment::WriteSegment(TSegment &aSegment) const
{
    aSegment.CWY_SEQ_NO = CWY_Seq_No;
    aSegment.SEGMENT_NAME = TrimText(edName->text());
    aSegment.DESCRIPTION = TrimText(edDescription->text());
    // Takes the code back out of the item text, up to the first double space, the same cut that
    // OpenSegment uses to find the item.
    aSegment.SEGREGATION_CODE = TrimText(cbSegregation->currentText().section(QStringLiteral("  "), 0, 0));
    aSegment.INSTALLATION_REFERENCE_METHOD = cbMethod->currentData().toInt();
    aSegment.MAX_FILL_FACTOR = *ParseNumberTolerant(TrimText(edFillFactor->text()));
    const int shape = FCableWayType ? FCableWayType->CWT_SHAPE_SEQ_NO : -1;
    if (shape == 1 || shape == 3) {
        const double mm = *ParseNumberTolerant(TrimText(edWidthMm->text()));
        // Calculated from the millimetres because the percentage field has three decimals and the
        // record gets four: 100 mm of 300 is stored as 33.3333. The cap is for cases such as
        // 300.001 mm, whose 100.0003 % shows as 100 in the field and so passes Validate.
        const double pct = CableWayWidth() <= 0.1f ? 0 : std::round(mm / CableWayWidth() * 100 * 10000) / 10000;
        aSegment.CABLEWAY_FILL_PCT = std::min(pct, 100.0);
    } else {
        // The width is not shared out for the other shapes, so the segment counts as the full
        // cableway.
        aSegment.CABLEWAY_FILL_PCT = 100;
    }
}

void TfrmCablewaySegment::SaveClick()
{
    if (!Validate())
        return;
    const QSqlDatabase con = Con();
    if (EditType == TEditType::sgCableway && openMode == TOpenMode::omNew) {
        TCableWay cableway;
        WriteCableway(cableway);
        TSegment segment;
        WriteSegment(segment);
        // On false the dialog stays open with its entries, so the user can change the offsets and
        // save again.
        if (!TCablewayEdit::SaveNewCableway(con, cableway, segment, SubsequentCableways, AddToOffset)) {
            InfoDlg(TCablewayEdit::DuplicateOffsetsMessage());
            return;
        }
        // Read from the records after the save, so the host finds the new keys here once the
        // dialog has closed.
        CWY_Seq_No = cableway.CWY_SEQ_NO;
        Seg_Seq_No = segment.SEGMENT_SEQ_NO;
    } else if (EditType == TEditType::sgCableway) {
        // Works on a copy, so FCableway still holds the loaded values if the update throws.
        TCableWay cableway = *FCableway;
        WriteCableway(cableway);
        TCablewayEdit::UpdateCableway(con, cableway);
    } else if (openMode == TOpenMode::omNew) {
        TSegment segment;
        WriteSegment(segment);
        // Hands over the narrowing agreed to in AskFullCableway, so that it happens with this save
        // and not when the question is answered.
        TCablewayEdit::SaveNewSegment(con, segment, FNarrowWidest, CableWayWidth());
        Seg_Seq_No = segment.SEGMENT_SEQ_NO;
    } else {
        TSegment segment = *FSegment;
        WriteSegment(segment);
        TCablewayEdit::UpdateSegment(con, segment);
    }
    // A failed check or a refused save returns earlier and an exception skips this line, so
    // Accepted tells the host that the save went through.
    accept();
}
