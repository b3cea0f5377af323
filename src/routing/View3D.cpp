/*
 * Shows the cable-way network as a 3D drawing, with filters, a cable search and a panel for the
 * picked node connection. The checked locations and segregations decide what LoadModel reads into
 * FModel; user actions then change FCamera or FEmphasis and call UpdateDrawing, and PrepareFrame
 * turns the three into FFrame for the paint box. Clicks are looked up in FFrame and lead to
 * ShowNode or ShowConnection. Edits of a connection go to the database first and then reload the
 * model, after which marks must be set anew, because FEmphasis holds indexes into FModel. Init
 * needs a connected FSession.Db, otherwise it does nothing.
 */
#include "View3D.h"

#include "CodeCheckList.h"
#include "DbCableTagTable.h"
#include "DbNodeTable.h"
#include "DbQvxCableRouteTable.h"
#include "DbObj.h"
#include "Cable_Route.h"
#include "NetworkDrawingSource.h"
#include "Node.h"
#include "NodeConnectionChange.h"
#include "NodeSelectDlg.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "Qvx_Segment_Usage.h"
#include "StringUtils.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "View3DCableSearch.h"
#include "View3DPaintBox.h"
#include "uFrmCableWaySegmentList.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QScreen>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <exception>

namespace {
// What a desktop's title bar takes above a window.
constexpr int kTitleBarRoom = 40;
const QString kNodeConnection = QStringLiteral("Node connection");

// The members are filled by position: Shift first, then Control.
TCameraKeys KeysOf(Qt::KeyboardModifiers aModifiers)
{
    return {aModifiers.testFlag(Qt::ShiftModifier), aModifiers.testFlag(Qt::ControlModifier)};
}

QLineEdit *ReadOnlyEdit(QWidget *aParent, const char *aName)
{
    auto *edit = new QLineEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setReadOnly(true);
    return edit;
}

QPushButton *Button(QWidget *aParent, const QString &aText, const char *aName)
{
    auto *button = new QPushButton(aText, aParent);
    button->setObjectName(QString::fromLatin1(aName));
    return button;
}
} // namespace

// Qt::Window makes this a window of its own although it has an owner. The tool bar is built before
// the cable panel and the filter panels its buttons work with, so its lambdas capture this and
// read those pointers at the click, when they are set.
TView3D::TView3D(QWidget *aOwner)
    : QWidget(aOwner, Qt::Window)
{
    setObjectName(QStringLiteral("View3D"));
    setWindowTitle(QStringLiteral("3D View"));
    // ChangeEndNode and RenameConnection reach their dialogs through these two callbacks. Both
    // return false on cancel and leave their arguments as they were.
    FPickNode = [this](int &aSeqNo, QString &aNodeNo) { return PickNodeFromList(aSeqNo, aNodeNo); };
    FAskNewName = [this](QString &aName) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("New Node connection name"),
                                                   QStringLiteral("Please enter new Node connection name"),
                                                   QLineEdit::Normal, aName, &ok);
        if (ok)
            aName = name;
        return ok;
    };
    // One tick asks for one repaint, and PrepareFrame starts the timer again while the camera is
    // still moving, so an animation ends by itself. With 15 ms there are at most about 66 frames a
    // second.
    FAnimationTimer.setSingleShot(true);
    FAnimationTimer.setInterval(15);
    connect(&FAnimationTimer, &QTimer::timeout, this, [this] { UpdateDrawing(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildToolBar(layout);
    FPaintBox = new TView3DPaintBox(this);
    FPaintBox->setObjectName(QStringLiteral("PaintBox"));
    FPaintBox->FPrepareFrame = [this]() -> const TView3DFrame & { return PrepareFrame(); };
    // A click can read the database through Pick, so the mouse handlers run guarded.
    FPaintBox->FMouseDown = [this](QMouseEvent *e) { Guarded([&] { MouseDown(e); }); };
    FPaintBox->FMouseMove = [this](QMouseEvent *e) { Guarded([&] { MouseMove(e); }); };
    FPaintBox->FMouseUp = [this](QMouseEvent *e) { Guarded([&] { MouseUp(e); }); };
    FPaintBox->FWheel = [this](QWheelEvent *e) { return Wheel(e); };
    // Ends the drag when the mouse leaves; later moves are ignored until a button is pressed
    // again.
    FPaintBox->FMouseLeave = [this] { FDragMode = false; };
    auto *side = new QSplitter(Qt::Vertical, this);
    side->addWidget(BuildCablePanel());
    side->addWidget(BuildConnectionPanel());
    side->setMinimumWidth(431);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(FPaintBox);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    BuildStatusBar(layout);
    // Both lists start without a parent; BuildFilterPanel puts each under its panel, which owns it
    // from then on.
    FLocationList = new TCodeCheckList;
    FSegregationList = new TCodeCheckList;
    FLocationPanel = BuildFilterPanel(QStringLiteral("Select Locations"), FLocationList);
    FSegregationPanel = BuildFilterPanel(QStringLiteral("Select Segregations"), FSegregationList);
    // As large as designed where there is room, never larger than the screen less a title bar.
    const QSize designed(1200, 800);
    // With 1280 x 720 available the room is 1280 x 680 and the window becomes 1200 x 680. Without
    // a screen the designed size is taken as it is.
    resize(screen() ? designed.boundedTo(screen()->availableGeometry().size() - QSize(0, kTitleBarRoom)) : designed);
}

TView3D::~TView3D() = default;

// Runs work started by a Qt signal or event and shows a std::exception as a message, since
// exceptions must not travel through Qt's event loop. New slots that read or write the database
// should go through here too.
void TView3D::Guarded(const std::function<void()> &aWork)
{
    try {
        aWork();
    } catch (const std::exception &error) {
        // Closed before the message, so that no progress window stays open beside it after work
        // that broke off halfway.
        CloseProgress();
        ErrorDlg(ErrorText(error));
    }
}

void TView3D::BuildToolBar(QBoxLayout *aLayout)
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("NavigationBar"));
    auto addAction = [&](const QString &aText, const char *aName, bool aCheckable) {
        QAction *action = bar->addAction(QStringLiteral("  ") + aText);
        action->setObjectName(QString::fromLatin1(aName));
        action->setCheckable(aCheckable);
        return action;
    };
    connect(addAction(QStringLiteral("Reset all"), "acResetAll", false), &QAction::triggered, this,
            [this] { Guarded([this] { ResetAll(); }); });
    // An action group is exclusive by default, so checking one mode unchecks the other two. No
    // slot is connected: MouseDown and MouseMove read the checks when they need them.
    FNavigation = new QActionGroup(this);
    FMove = FNavigation->addAction(addAction(QStringLiteral("Move"), "acMove", true));
    FRotate = FNavigation->addAction(addAction(QStringLiteral("Rotate"), "acRotate", true));
    FForward = FNavigation->addAction(addAction(QStringLiteral("Forward/backward"), "acForward", true));
    connect(addAction(QStringLiteral("Reset"), "acReset", false), &QAction::triggered, this, [this] { ResetView(); });
    FProjections = new QActionGroup(this);
    const std::pair<const char *, TProjectionMode> projections[] = {{"Persp", TProjectionMode::pmPerspective},
                                                                     {"Left", TProjectionMode::pmLeft},
                                                                     {"Front", TProjectionMode::pmFront},
                                                                     {"Top", TProjectionMode::pmTop},
                                                                     {"Iso", TProjectionMode::pmIsometric}};
    for (const auto &[text, mode] : projections) {
        // The joined name is a temporary that lives to the end of this statement, which is enough
        // because addAction copies it into a QString.
        QAction *action = FProjections->addAction(
            addAction(QString::fromLatin1(text), (QByteArray("ac") + text).constData(), true));
        // UpdateProjectionButtons finds the button of the current mode by this value.
        action->setData(int(mode));
        // The signal triggered comes from the user and not from setChecked, so
        // UpdateProjectionButtons can set the checks without calling SetProjection again. The
        // capture mode = mode copies the structured binding, which C++17 does not let a lambda
        // capture by its plain name.
        connect(action, &QAction::triggered, this, [this, mode = mode] { SetProjection(mode); });
    }
    FLocationButton = new QToolButton(bar);
    FLocationButton->setText(QStringLiteral("  Location"));
    FSegregationButton = new QToolButton(bar);
    FSegregationButton->setText(QStringLiteral("  Segregation"));
    bar->addWidget(FLocationButton);
    bar->addWidget(FSegregationButton);
    connect(FLocationButton, &QToolButton::clicked, this,
            [this] { ShowFilterPanel(FLocationPanel, FLocationButton, !FLocationPanel->isVisible()); });
    connect(FSegregationButton, &QToolButton::clicked, this,
            [this] { ShowFilterPanel(FSegregationPanel, FSegregationButton, !FSegregationPanel->isVisible()); });
    FClearFilters = addAction(QStringLiteral("Clear"), "acClear", false);
    connect(FClearFilters, &QAction::triggered, this, [this] {
        Guarded([this] {
            // Checking the codes sets FFiltersChanged. The panels are therefore hidden directly
            // and not through ShowFilterPanel, which would reload as well; the one ReloadNetwork
            // below reads the checks and resets the flag.
            FLocationList->SetAllChecked(true);
            FSegregationList->SetAllChecked(true);
            FLocationPanel->hide();
            FSegregationPanel->hide();
            ReloadNetwork();
        });
    });

    // Keeps the bar as wide as its buttons need, otherwise a narrow row would push some of them
    // into the bar's extension menu.
    bar->setMinimumWidth(bar->sizeHint().width());
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(bar);
    row->addSpacing(24);
    FEmphasizeSegments = new QCheckBox(QStringLiteral("Emphasize segments >"), this);
    FEmphasizeSegments->setObjectName(QStringLiteral("cbEmphasize"));
    FFillLimit = new QSpinBox(this);
    FFillLimit->setRange(0, 100);
    FFillLimit->setSingleStep(5);
    FFillLimit->setValue(80);
    connect(FEmphasizeSegments, &QCheckBox::toggled, this, [this](bool aOn) { Guarded([&] { SetFillEmphasis(aOn); }); });
    // The limit is read in PrepareFrame, so a new value needs a repaint but no new fill figures,
    // and not even that while the emphasis is off.
    connect(FFillLimit, &QSpinBox::valueChanged, this, [this] {
        if (FEmphasizeSegments->isChecked())
            UpdateDrawing();
    });
    FNodeEdit = new QLineEdit(this);
    FNodeEdit->setObjectName(QStringLiteral("edNode"));
    FNodeEdit->setMaximumWidth(140);
    auto *nodeSearch = Button(this, QStringLiteral("Search"), "btnNodeSearch");
    // The name is put in upper case here, so the search and the status text both get it that way.
    auto searchNode = [this] { Guarded([this] { ShowNode(FNodeEdit->text().toUpper(), FJumpToSelected->isChecked()); }); };
    connect(FNodeEdit, &QLineEdit::returnPressed, this, searchNode);
    connect(nodeSearch, &QPushButton::clicked, this, searchNode);
    // The casts give the braced list a single element type; a check box and a spin box pointer
    // together would not deduce one.
    for (QWidget *widget : {static_cast<QWidget *>(FEmphasizeSegments), static_cast<QWidget *>(FFillLimit)})
        row->addWidget(widget);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Node"), this));
    row->addWidget(FNodeEdit);
    row->addWidget(nodeSearch);
    row->addStretch();
    aLayout->addLayout(row);
}

QWidget *TView3D::BuildCablePanel()
{
    auto *panel = new QWidget(this);
    FCableEdit = new QLineEdit(panel);
    FCableEdit->setObjectName(QStringLiteral("edCableName"));
    auto *search = Button(panel, QStringLiteral("Search"), "btnCableSearch");
    FLengthToggle = new QToolButton(panel);
    FLengthToggle->setText(QStringLiteral("Length"));
    FLengthToggle->setCheckable(true);
    FLengthPanel = new QWidget(panel);
    FLengthType = new QComboBox(FLengthPanel);
    FLengthType->addItems(TView3DCableSearch::LengthTypes());
    FOperator = new QComboBox(FLengthPanel);
    FOperator->addItems(TView3DCableSearch::Operators());
    FLengthEdit = new QLineEdit(FLengthPanel);
    FLengthEdit->setObjectName(QStringLiteral("edLength"));
    FLengthLabel = new QLabel(QStringLiteral("Length [m]"), FLengthPanel);
    auto *lengths = new QFormLayout(FLengthPanel);
    lengths->addRow(QStringLiteral("Cable length type"), FLengthType);
    lengths->addRow(QStringLiteral("Operator"), FOperator);
    lengths->addRow(FLengthLabel, FLengthEdit);
    // Hidden until Length is pressed. SearchCables looks at the same toggle, so values left in a
    // hidden panel do not narrow the search.
    FLengthPanel->hide();
    connect(FLengthToggle, &QToolButton::toggled, FLengthPanel, &QWidget::setVisible);
    // The operator Empty compares with no number, so the length field is switched off for it.
    // After ResetAll there is no operator and the text is blank, which leaves the field enabled.
    connect(FOperator, &QComboBox::currentTextChanged, this, [this](const QString &aText) {
        const bool lengthUsed = aText != QLatin1String("Empty");
        FLengthLabel->setEnabled(lengthUsed);
        FLengthEdit->setEnabled(lengthUsed);
    });
    FJumpToSelected = new QCheckBox(QStringLiteral("Jump to selected"), panel);
    FJumpToSelected->setObjectName(QStringLiteral("cbJump"));
    FCableList = new QTableView(panel);
    FCableList->setObjectName(QStringLiteral("lvCables"));
    // A view does not own its model; FCableModel is a member of this window.
    FCableList->setModel(&FCableModel);
    FCableList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FCableList->setSortingEnabled(true);
    FCableList->verticalHeader()->hide();
    TVirtualTreeUtil::KeepTitlesWhole(FCableList->horizontalHeader());
    // The view works on FCableModel without a proxy between them, so a row of the view is the same
    // row of the model, also after sorting.
    connect(FCableList, &QTableView::clicked, this,
            [this](const QModelIndex &aIndex) { Guarded([&] { CableClicked(aIndex.row()); }); });
    auto runSearch = [this] { Guarded([this] { SearchCables(); }); };
    connect(FCableEdit, &QLineEdit::returnPressed, this, runSearch);
    connect(FLengthEdit, &QLineEdit::returnPressed, this, runSearch);
    connect(search, &QPushButton::clicked, this, runSearch);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cable name"), panel));
    top->addWidget(FCableEdit, 1);
    top->addWidget(search);
    top->addWidget(FLengthToggle);
    auto *layout = new QVBoxLayout(panel);
    layout->addLayout(top);
    layout->addWidget(FLengthPanel);
    layout->addWidget(FJumpToSelected);
    layout->addWidget(FCableList, 1);
    return panel;
}

// The four edits just display the connection that ShowConnection loaded. Changes go through the
// buttons, whose handlers check the access right again themselves.
QWidget *TView3D::BuildConnectionPanel()
{
    auto *panel = new QWidget(this);
    FNCName = ReadOnlyEdit(panel, "edNCName");
    FFromNode = ReadOnlyEdit(panel, "edFromNode");
    FToNode = ReadOnlyEdit(panel, "edToNode");
    FDistance = ReadOnlyEdit(panel, "edDistance");
    FSelectFrom = Button(panel, QStringLiteral("..."), "btnSelectFrom");
    FSelectTo = Button(panel, QStringLiteral("..."), "btnSelectTo");
    FRenameButton = Button(panel, QStringLiteral("Rename"), "btnRename");
    FDeleteButton = Button(panel, QStringLiteral("Delete"), "btnDelete");
    connect(FSelectFrom, &QPushButton::clicked, this, [this] { Guarded([this] { ChangeEndNode(true); }); });
    connect(FSelectTo, &QPushButton::clicked, this, [this] { Guarded([this] { ChangeEndNode(false); }); });
    connect(FRenameButton, &QPushButton::clicked, this, [this] { Guarded([this] { RenameConnection(); }); });
    connect(FDeleteButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteConnection(); }); });
    auto withButton = [panel](QWidget *aEdit, QWidget *aButton) {
        auto *row = new QHBoxLayout;
        row->addWidget(aEdit, 1);
        row->addWidget(aButton);
        return row;
    };
    auto *form = new QFormLayout(panel);
    form->addRow(QStringLiteral("Node connection name"), withButton(FNCName, FRenameButton));
    form->addRow(QStringLiteral("From Node"), withButton(FFromNode, FSelectFrom));
    form->addRow(QStringLiteral("To Node"), withButton(FToNode, FSelectTo));
    form->addRow(QStringLiteral("Calc. distance [m]"), withButton(FDistance, FDeleteButton));
    FFrmCablewaySegmentList = new TfrmCablewaySegmentList(panel);
    FFrmCablewaySegmentList->CablewayType = -1;
    // The list's own delete request ends in the same method as the Delete button, so both pass the
    // same checks and the same question. The bool it hands over is not used.
    FFrmCablewaySegmentList->DeleteNodeConnection = [this](bool) { Guarded([this] { DeleteConnection(); }); };
    FFrmCablewaySegmentList->ShowCables = [this](int aSegment) { Guarded([&] { ShowCablesOnSegment(aSegment); }); };
    FFrmCablewaySegmentList->Init();
    form->addRow(FFrmCablewaySegmentList);
    return panel;
}

// Builds a panel that floats over the window instead of sitting in its layout; ShowFilterPanel
// places it under its button. aList becomes a child of the panel.
QFrame *TView3D::BuildFilterPanel(const QString &aTitle, TCodeCheckList *aList)
{
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // The panel covers other widgets, which would show through without a background of its own.
    panel->setAutoFillBackground(true);
    aList->setParent(panel);
    auto *all = Button(panel, QStringLiteral("All"), "btnAll");
    auto *none = Button(panel, QStringLiteral("None"), "btnNone");
    auto *close = Button(panel, QStringLiteral("Close"), "btnClose");
    connect(all, &QPushButton::clicked, aList, [aList] { aList->SetAllChecked(true); });
    connect(none, &QPushButton::clicked, aList, [aList] { aList->SetAllChecked(false); });
    // A changed check is just noted here. The network is read when the panel closes, so ticking
    // ten codes costs one load and not ten.
    connect(aList, &TCodeCheckList::checksChanged, this, [this] { FFiltersChanged = true; });
    // No button is needed for closing, as ShowFilterPanel uses it solely to place a panel it
    // shows.
    connect(close, &QPushButton::clicked, this, [this, panel] { ShowFilterPanel(panel, nullptr, false); });
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {all, none, close})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(aTitle, panel));
    layout->addWidget(aList);
    layout->addLayout(buttons);
    panel->resize(300, 360);
    panel->hide();
    return panel;
}

void TView3D::BuildStatusBar(QBoxLayout *aLayout)
{
    auto *bar = new QHBoxLayout;
    const int widths[3] = {400, 400, 50};
    for (int i = 0; i < 3; ++i) {
        FStatus[i] = new QLabel(this);
        FStatus[i]->setObjectName(QStringLiteral("Status%1").arg(i));
        FStatus[i]->setMinimumWidth(widths[i]);
        FStatus[i]->setFrameShape(QFrame::StyledPanel);
        // The third panel takes the width left over; the first two keep their sizes.
        bar->addWidget(FStatus[i], i == 2 ? 1 : 0);
    }
    FStatus[1]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FStatus[1], &QLabel::customContextMenuRequested, this, [this](const QPoint &aPos) {
        QMenu menu(this);
        // Copies the bare name and not the text shown: for " Cable: K1 some segments not visible"
        // the clipboard gets K1. After a new cable search the name is blank.
        menu.addAction(QStringLiteral("Copy"), this, [this] { QApplication::clipboard()->setText(FEmphasis.selectedName); });
        menu.exec(FStatus[1]->mapToGlobal(aPos));
    });
    aLayout->addLayout(bar);
}

// A panel number outside 0 to 2 gives an empty text.
QString TView3D::StatusText(int aPanel) const
{
    return aPanel >= 0 && aPanel < 3 ? FStatus[aPanel]->text() : QString();
}

// aPanel has to be 0 to 2. Panel 0 holds the text of the session, 1 the result of the last
// selection or search, 2 the projection.
void TView3D::SetStatus(int aPanel, const QString &aText)
{
    FStatus[aPanel]->setText(aText);
}

void TView3D::Init()
{
    ResetAll();
}

// Brings the window back to its state after opening: code lists read anew, perspective view, Move
// mode, no search values. Without a connected database nothing is touched.
void TView3D::ResetAll()
{
    if (!FSession.Db || !FSession.Db->Connected())
        return;
    {
        // Without the blocker the toggled signal would ask for a repaint while the window is half
        // reset; ReloadNetwork repaints at the end anyway.
        const QSignalBlocker blocker(FEmphasizeSegments);
        FEmphasizeSegments->setChecked(false);
    }
    FNodeEdit->clear();
    ClearConnectionPanel();
    FCableEdit->clear();
    FLengthType->setCurrentIndex(-1);
    FOperator->setCurrentIndex(-1);
    FLengthEdit->clear();
    FEmphasis.selectedName.clear();
    FCableModel.SetCables({});
    // The lists must be filled before ReloadNetwork, which takes the filters from their checks.
    FLocationList->Fill(TNetworkDrawingSource::Locations(*FSession.Db));
    FSegregationList->Fill(TNetworkDrawingSource::Segregations(*FSession.Db));
    FCamera.StopAnimation();
    // Set directly, because SetProjection would reset the view of the old model first. That is why
    // the buttons are brought in line separately at the end.
    FCamera.FProjectionMode = TProjectionMode::pmPerspective;
    ReloadNetwork();
    SetStatus(1, QString());
    SetStatus(0, FSession.StatusText);
    FMove->setChecked(true);
    UpdateProjectionButtons();
}

// Takes over the current checks and loads with them. Use it when the user changed the filters.
void TView3D::ReloadNetwork()
{
    ReadFilters();
    ReloadKeepingFilters();
}

// Loads again with the filters last taken over. Used after an edit of a connection, so checks
// still being changed in an open filter panel do not take effect early.
void TView3D::ReloadKeepingFilters()
{
    LoadModel();
    FCamera.SetPaintBoxSize(FPaintBox->width(), FPaintBox->height());
    // The camera has to know the bounds of the new model before ResetView sets the view.
    FCamera.SetModelBounds(FModel.NodePositions());
    ResetView();
}

void TView3D::ReadFilters()
{
    FSelectedSegregations = FSegregationList->CheckedCodes();
    FSelectedLocations = FLocationList->CheckedCodes();
    // The checks are now taken over, so closing a panel afterwards does not load the same network
    // again.
    FFiltersChanged = false;
    FClearFilters->setEnabled(FLocationList->AnyUnchecked() || FSegregationList->AnyUnchecked());
}

// Reads the network for the chosen filters and rebuilds FModel. On a failed read, or when nothing
// is selected, it returns before Build and the previous model stays in use.
void TView3D::LoadModel()
{
    TNetworkDrawingData data;
    {
        ShowProgress(QStringLiteral("Building drawing"), QStringLiteral("Please wait"), 0);
        // The inner block ends the progress window before an error message can appear below, and
        // the guard closes it on an exception too.
        const auto closeProgress = qScopeGuard([] { CloseProgress(); });
        data = TNetworkDrawingSource::Load(*FSession.Db, FSelectedSegregations, FSelectedLocations);
    }
    if (data.loadFailed) {
        ErrorDlg(QStringLiteral("The network could not be read:\n") + data.error);
        return;
    }
    if (!data.segmentList) {
        // The previous drawing stays, but the user is told why nothing changed.
        SetStatus(1, QStringLiteral(" No location or segregation selected"));
        return;
    }
    FModel.Build(data.segments, data.nodes);
    // Build makes new lines, so the fill figures have to be applied to them again while the
    // emphasis is on.
    if (FEmphasizeSegments->isChecked())
        ComputeFill();
}

// Sets the camera back for the current projection and takes away the marks on node, cable and
// connection. The marks have to go after a reload because their indexes belong to the old model; a
// change of projection removes them as well.
void TView3D::ResetView()
{
    FCamera.SetPaintBoxSize(FPaintBox->width(), FPaintBox->height());
    FCamera.ResetView();
    FDragMode = false;
    FEmphasis.Clear();
    SetStatus(2, QString::fromLatin1(TView3DCamera::ProjectionText(FCamera.FProjectionMode)));
    UpdateDrawing();
}

void TView3D::SetProjection(TProjectionMode aMode)
{
    FCamera.FProjectionMode = aMode;
    ResetView();
    UpdateProjectionButtons();
}

void TView3D::UpdateProjectionButtons()
{
    for (QAction *action : FProjections->actions())
        action->setChecked(action->data().toInt() == int(FCamera.FProjectionMode));
    // Rotation exists in perspective alone. Move must be checked before Rotate is disabled: a
    // disabled Rotate that stayed checked would still make MouseMove rotate with the left button.
    const bool perspective = FCamera.IsPerspective();
    if (!perspective && FRotate->isChecked())
        FMove->setChecked(true);
    FRotate->setEnabled(perspective);
}

// Figures are worked out on switching on. On switching off they stay in the model, where
// PrepareFrame tells the scene through fillOn not to use them.
void TView3D::SetFillEmphasis(bool aOn)
{
    if (aOn)
        ComputeFill();
    UpdateDrawing();
}

void TView3D::ComputeFill()
{
    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(FSession.Db->SDACCon(), usage, QString(), false, false);
    QHash<int, float> fillOfSegment;
    for (const auto &row : usage) {
        const float fill = SegmentFillPct(row->Used_Area_Width, row->Segment_Available_Area_Width);
        // One usage row can cover several segments, and the first row that names a segment wins.
        // If a row with 60 per cent names segments 4 and 5 and a later one with 30 names 5,
        // segment 5 keeps 60.
        for (int segment : row->Segment_Seq_No)
            if (!fillOfSegment.contains(segment))
                fillOfSegment.insert(segment, fill);
    }
    // A segment without a usage row counts as 0 per cent filled.
    FModel.ApplyFill([&](int aSegment) { return fillOfSegment.value(aSegment, 0); });
}

// Marks the node of that name and shows its position; a marked cable or connection is dropped
// first. A name that is not in the drawing leaves node negative, which marks nothing, but the name
// is still kept for Copy.
void TView3D::ShowNode(const QString &aName, bool aJump)
{
    FEmphasis.Clear();
    ClearConnectionPanel();
    const int index = FModel.FindNode(aName);
    FEmphasis.node = index;
    if (index >= 0) {
        const T3DNode &node = FModel.FNodes[size_t(index)];
        const QString pattern = QStringLiteral("0.##");
        // The four texts go in with one call of arg, so a node name that itself contains %2 is not
        // filled with a coordinate.
        SetStatus(1, QStringLiteral(" Node: %1   X:%2  Y:%3  Z:%4")
                         .arg(node.name, FormatFloatPattern(node.pos.x, pattern), FormatFloatPattern(node.pos.y, pattern),
                              FormatFloatPattern(node.pos.z, pattern)));
    } else {
        SetStatus(1, QStringLiteral(" Node: %1 not visible").arg(aName));
    }
    FEmphasis.selectedName = aName;
    if (index >= 0 && aJump)
        FCamera.JumpToNode(FModel.FNodes[size_t(index)].pos);
    UpdateDrawing();
}

// Fills the cable list with the cables whose name starts with the text entered, narrowed by the
// length condition if its panel is open.
void TView3D::SearchCables()
{
    ShowProgress(windowTitle(), QStringLiteral("Loading cables. Please wait"), 0);
    const auto closeProgress = qScopeGuard([] { CloseProgress(); });
    TSearchConditions lengths;
    if (FLengthToggle->isChecked() &&
        !TView3DCableSearch::AddLengthCondition(FLengthType->currentIndex(), FOperator->currentText(),
                                                FLengthEdit->text(), lengths)) {
        // Closed by hand here, because the guard would act after the error message is answered.
        CloseProgress();
        ErrorDlg(TView3DCableSearch::LengthError());
        return;
    }
    // The percent sign makes the name a prefix pattern: K1 becomes K1%, and an empty field becomes
    // a lone %, which fits any name.
    auto cables = FSession.Db->CableTag().LoadTableRoutedSeg(TrimText(FCableEdit->text()) + QLatin1Char('%'), {},
                                                             lengths, TView3DCableSearch::CableCountLimit);
    const int count = int(cables.size());
    // A full list is taken as cut off, since the count alone does not tell whether more cables
    // exist. The count is read before the list is moved into the model.
    SetStatus(1, count == TView3DCableSearch::CableCountLimit
                     ? QStringLiteral(" Showing first %1 cables").arg(TView3DCableSearch::CableCountLimit)
                     : QStringLiteral(" Cablecount: %1").arg(count));
    FEmphasis.selectedName.clear();
    FCableModel.SetCables(std::move(cables));
}

void TView3D::CableClicked(int aRow)
{
    const TDbCableTag *cable = FCableModel.Cable(aRow);
    if (!cable)
        return;
    const TRouteSegmentList route = TCable_Route::GetCableRoute(FSession.Db->SDACCon(), cable->CABLE_SEQ_NO);
    QList<int> segments;
    for (const auto &segment : route)
        segments << segment->Segment_Seq_No;
    // The result has one index for a segment that is drawn and -1 for one that the filters left
    // out; ShowCable tells the two apart.
    ShowCable(FModel.LineIndexesOfSegments(segments), cable->CABLE_NAME, FJumpToSelected->isChecked());
}

void TView3D::ShowCable(const QList<int> &aIndexes, const QString &aName, bool aJump)
{
    FEmphasis.Clear();
    for (int index : aIndexes)
        if (index != -1)
            FEmphasis.cableLines.push_back(index);
    if (FEmphasis.cableLines.empty())
        SetStatus(1, QStringLiteral(" Cable: %1 not visible").arg(aName));
    else if (!aIndexes.contains(-1))
        SetStatus(1, QStringLiteral(" Cable: %1").arg(aName));
    else
        SetStatus(1, QStringLiteral(" Cable: %1 some segments not visible").arg(aName));
    FEmphasis.selectedName = aName;
    if (aJump && !FEmphasis.cableLines.empty())
        JumpToRoute();
    UpdateDrawing();
}

void TView3D::JumpToRoute()
{
    constexpr double kFar = 3.4028234663852886e38;
    // The box starts inside out, the minimum far above and the maximum far below, so the first
    // line replaces both. A single line from (0, 5, 1) to (4, 2, 1) gives the corners (0, 2, 1)
    // and (4, 5, 1).
    T3DPoint minimum{kFar, kFar, kFar};
    T3DPoint maximum{-kFar, -kFar, -kFar};
    bool any = false;
    for (int index : FEmphasis.cableLines) {
        if (index < 0 || index >= int(FModel.FLines.size()))
            continue;
        const T3DLine &line = FModel.FLines[size_t(index)];
        minimum = Point3DMin(Point3DMin(minimum, line.posFrom), line.posTo);
        maximum = Point3DMax(Point3DMax(maximum, line.posFrom), line.posTo);
        any = true;
    }
    // Without a usable line the box would still be inside out, so the camera stays where it is.
    if (any)
        FCamera.JumpToBox(minimum, maximum);
}

// Marks a line of the drawing and loads its node connection from the database into the panel. An
// index outside the model changes nothing.
void TView3D::ShowConnection(int aLineIndex)
{
    if (aLineIndex < 0 || aLineIndex >= int(FModel.FLines.size()))
        return;
    FEmphasis.Clear();
    FEmphasis.segmentLine = aLineIndex;
    UpdateDrawing();
    const QSqlDatabase con = FSession.Db->SDACCon();
    FNode_Connection = TNode_ConnectionUtils::Load(con, FModel.FLines[size_t(aLineIndex)].NCSeqNo);
    // The connection may have been deleted since the drawing was loaded; the panel is then emptied
    // while the line stays marked until the next reload.
    if (!FNode_Connection) {
        ClearConnectionPanel();
        return;
    }
    // The node numbers are kept as stored, because ChangeEndNode passes them on; upper case is for
    // display.
    FFromNodeNo = TNode_Utils::GetNodeFromDb(con, FNode_Connection->NCO_FROM_NODE_SEQ_NO)->node_no;
    FToNodeNo = TNode_Utils::GetNodeFromDb(con, FNode_Connection->NCO_TO_NODE_SEQ_NO)->node_no;
    FNCName->setText(FNode_Connection->NCO_NAME);
    FFromNode->setText(FFromNodeNo.toUpper());
    FToNode->setText(FToNodeNo.toUpper());
    FDistance->setText(FormatFloatPattern(TNode_Utils::GetDistanceBetweenNodes(con, FNode_Connection->NCO_FROM_NODE_SEQ_NO,
                                                                               FNode_Connection->NCO_TO_NODE_SEQ_NO),
                                          QStringLiteral("0.###")));
    SetStatus(1, QStringLiteral(" %1: %2").arg(kNodeConnection, FNode_Connection->NCO_NAME));
    FEmphasis.selectedName = FNode_Connection->NCO_NAME;
    // The list gets a bare pointer to an object this window owns, so it has to be set again after
    // a new load and taken back before the object goes, as ClearConnectionPanel does.
    FFrmCablewaySegmentList->Node_Connection = FNode_Connection.get();
    FFrmCablewaySegmentList->ShowLoad(FNode_Connection->NCO_SEQ_NO, 0);
    FFrmCablewaySegmentList->SelectedCablewaySeqNo = 0;
    FFrmCablewaySegmentList->SelectedSegmentSeqNo = 0;
    for (QPushButton *button : {FSelectFrom, FSelectTo, FDeleteButton})
        button->setEnabled(FSession.NormalAccess);
    // With automatic naming the name is not the user's to choose, so Rename stays off even with
    // normal access.
    FRenameButton->setEnabled(FSession.NormalAccess && !FSession.AutomaticNaming);
}

// Empties the panel and lets go of the loaded connection, after which the edit methods find
// FNode_Connection null and do nothing or say that none is selected.
void TView3D::ClearConnectionPanel()
{
    for (QLineEdit *edit : {FNCName, FFromNode, FToNode, FDistance})
        edit->clear();
    for (QPushButton *button : {FSelectFrom, FSelectTo, FDeleteButton, FRenameButton})
        button->setEnabled(false);
    if (FFrmCablewaySegmentList) {
        // Taken from the list before FNode_Connection is released below, or the list would keep a
        // pointer to a deleted object.
        FFrmCablewaySegmentList->Node_Connection = nullptr;
        FFrmCablewaySegmentList->ShowLoad(0, 0);
        for (QPushButton *button : {FFrmCablewaySegmentList->btnEdit, FFrmCablewaySegmentList->btnAddCableway,
                                    FFrmCablewaySegmentList->btnAddSegment, FFrmCablewaySegmentList->btnDelete})
            button->setEnabled(false);
    }
    FNode_Connection.reset();
    FFromNodeNo.clear();
    FToNodeNo.clear();
}

// Gives one end of the loaded connection another node. It is refused while cables run through the
// connection, and this is checked before the user is asked to pick a node.
void TView3D::ChangeEndNode(bool aFromEnd)
{
    if (!FNode_Connection) {
        InfoDlg(QStringLiteral("No %1 selected").arg(kNodeConnection));
        return;
    }
    if (!FSession.NormalAccess)
        return;
    const QSqlDatabase con = FSession.Db->SDACCon();
    if (TNode_ConnectionUtils::GetCableCountInNC(con, FNode_Connection->NCO_SEQ_NO) > 0) {
        InfoDlg(TNodeConnectionChange::RoutedCablesMessage());
        return;
    }
    TEndNodeChange change;
    change.fromEnd = aFromEnd;
    if (!FPickNode(change.nodeSeqNo, change.nodeNo))
        return;
    // The end that stays: with the from end changing it is the to node, and the other way round.
    change.otherNodeNo = aFromEnd ? FToNodeNo : FFromNodeNo;
    change.automaticNaming = FSession.AutomaticNaming;
    change.naming = FSession.Naming;
    const QString refusal = TNodeConnectionChange::ChangeEndNode(con, *FNode_Connection, change);
    // The change reports a refusal as text; an empty text means it was done, and then the drawing
    // is read again.
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    ReloadAndShowConnection(FNode_Connection->NCO_SEQ_NO);
}

// Called by the Delete button and by the segment list, so it checks the access right itself. A
// connection with routed cables is refused before the question is asked.
void TView3D::DeleteConnection()
{
    if (!FNode_Connection || !FSession.NormalAccess)
        return;
    const QSqlDatabase con = FSession.Db->SDACCon();
    if (TNode_ConnectionUtils::GetCableCountInNC(con, FNode_Connection->NCO_SEQ_NO) > 0) {
        InfoDlg(QStringLiteral("Cannot delete %1, as it contains routed cables").arg(kNodeConnection));
        return;
    }
    if (!ConfirmDlg(QStringLiteral("Do you want to delete connection:\n%1?").arg(FNode_Connection->NCO_NAME)))
        return;
    TNode_ConnectionUtils::DeleteNodeConnection(con, FNode_Connection->NCO_SEQ_NO);
    // Done after the delete, since the key comes from the object released here.
    ClearConnectionPanel();
    FEmphasis.Clear();
    ReloadKeepingFilters();
}

void TView3D::RenameConnection()
{
    if (!FNode_Connection || !FSession.NormalAccess || FSession.AutomaticNaming)
        return;
    // The present name is offered for editing, and on cancel nothing is written.
    QString name = FNode_Connection->NCO_NAME;
    if (!FAskNewName(name))
        return;
    const QString refusal = TNodeConnectionChange::Rename(FSession.Db->SDACCon(), *FNode_Connection, name);
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    ReloadAndShowConnection(FNode_Connection->NCO_SEQ_NO);
}

// The key is passed by value because ShowConnection replaces FNode_Connection, from which the
// callers take it. The line must be looked up by key, as a reload can change its index. If several
// lines belong to the connection the last one stays marked; if the filters hide it, nothing is
// marked.
void TView3D::ReloadAndShowConnection(int aNCSeqNo)
{
    ReloadKeepingFilters();
    for (size_t i = 0; i < FModel.FLines.size(); ++i)
        if (FModel.FLines[i].NCSeqNo == aNCSeqNo)
            ShowConnection(int(i));
}

// OK without a chosen node counts as cancel, and both arguments then keep their values.
bool TView3D::PickNodeFromList(int &aNodeSeqNo, QString &aNodeNo)
{
    TNodeSelectDialog picker(this);
    if (picker.exec() != QDialog::Accepted || picker.SelectedNodeSeqNo <= 0)
        return false;
    aNodeSeqNo = picker.SelectedNodeSeqNo;
    aNodeNo = picker.SelectedNode_No;
    return true;
}

void TView3D::ShowCablesOnSegment(int aSegmentSeqNo)
{
    if (aSegmentSeqNo <= 0)
        return;
    ShowProgress(windowTitle(), QStringLiteral("Loading cables. Please wait"), 0);
    const auto closeProgress = qScopeGuard([] { CloseProgress(); });
    TObjList<TDbCableTag> cables;
    // Route rows whose cable is not found are left out, so the count shown is that of the cables
    // listed and may be lower than the number of rows.
    for (const auto &row : FSession.Db->QvxCableRoute().LoadTableBySegment(aSegmentSeqNo))
        if (auto cable = FSession.Db->CableTag().GetBySeqNo(row->CABLE_SEQ_NO))
            cables.push_back(std::move(cable));
    SetStatus(1, QStringLiteral(" Cablecount: %1").arg(int(cables.size())));
    FEmphasis.selectedName.clear();
    FCableModel.SetCables(std::move(cables));
}

// Shows one filter panel under its button, or hides it and reloads if the checks changed. aButton
// may be null for hiding.
void TView3D::ShowFilterPanel(QFrame *aPanel, QToolButton *aButton, bool aShow)
{
    if (aShow) {
        QFrame *other = aPanel == FLocationPanel ? FSegregationPanel : FLocationPanel;
        // Hidden without a reload. FFiltersChanged stays set, so changes made in that panel are
        // taken over when the one opening now is closed.
        other->hide();
        const int centre = aButton->mapTo(this, QPoint(aButton->width() / 2, 0)).x();
        // Centred under the button but not beyond the left edge: a panel 300 wide goes to 350 for
        // a centre at 500, and to 0 instead of -50 for a centre at 100.
        aPanel->move(std::max(0, centre - aPanel->width() / 2), 48);
        aPanel->show();
        // The panel is a sibling of the widgets it overlaps and would otherwise lie beneath those
        // created after it.
        aPanel->raise();
        return;
    }
    aPanel->hide();
    // Guarded here, because the buttons call this method without it.
    if (FFiltersChanged)
        Guarded([this] { ReloadNetwork(); });
}

// Asks for a repaint and returns at once. Qt joins several requests into one paint, so methods
// that call each other may each ask.
void TView3D::UpdateDrawing()
{
    FPaintBox->update();
}

// Brings camera and emphasis up to date with the widgets and returns the frame to paint. The
// reference is to the member FFrame, which the next call may overwrite and which Pick searches for
// clicks.
const TView3DFrame &TView3D::PrepareFrame()
{
    // Compared before SetPaintBoxSize stores the new size, or a change would go unnoticed and the
    // speeds would stay those of the old size.
    const bool resized = FCamera.FWidth != FPaintBox->width() || FCamera.FHeight != FPaintBox->height();
    FCamera.SetPaintBoxSize(FPaintBox->width(), FPaintBox->height());
    if (resized)
        FCamera.UpdateSpeeds();
    FEmphasis.fillOn = FEmphasizeSegments->isChecked();
    FEmphasis.fillLimit = FFillLimit->value();
    // When the step reports false the frame built before is painted again.
    if (FCamera.StepAnimation())
        TView3DScene::BuildFrame(FModel, FEmphasis, FCamera, FFrame);
    if (FCamera.AnimationRunning())
        FAnimationTimer.start();
    return FFrame;
}

// The state of the Rotate button carries the rule, kept by UpdateProjectionButtons, so the right
// button obeys it too.
bool TView3D::RotateAllowed() const
{
    return FRotate->isEnabled();
}

void TView3D::MouseDown(QMouseEvent *aEvent)
{
    FMouseButton = aEvent->button();
    FXPrev = aEvent->position().toPoint().x();
    FYPrev = aEvent->position().toPoint().y();
    FDragMode = true;
    // Stays false until MouseMove sees a real drag; MouseUp takes a press without one as a click.
    FDragged = false;
    // The centre is fixed at the press, so one drag turns around the same point from start to end.
    if (FRotate->isChecked() || (FMouseButton == Qt::RightButton && RotateAllowed()))
        FCamera.SetRotationCentre();
}

void TView3D::MouseMove(QMouseEvent *aEvent)
{
    if (!FDragMode)
        return;
    const QPoint pos = aEvent->position().toPoint();
    const int dx = pos.x() - FXPrev;
    const int dy = pos.y() - FYPrev;
    // The previous position is not moved on here, so small steps add up until together they count
    // as a drag.
    if (!TView3DCamera::IsDrag(dx, dy))
        return;
    FDragged = true;
    const TCameraKeys keys = KeysOf(aEvent->modifiers());
    // The right button rotates in any mode where rotation is allowed, and the middle one flies in
    // any mode. What is left falls to Move if that is checked, such as a right drag in the Top
    // projection.
    if ((FRotate->isChecked() && FMouseButton == Qt::LeftButton) || (FMouseButton == Qt::RightButton && RotateAllowed())) {
        FPaintBox->setCursor(Qt::SizeAllCursor);
        FCamera.Rotate(dx, dy, keys);
    } else if ((FForward->isChecked() && FMouseButton == Qt::LeftButton) || FMouseButton == Qt::MiddleButton) {
        FPaintBox->setCursor(Qt::SizeVerCursor);
        FCamera.Fly(dy, keys);
    } else if (FMove->isChecked()) {
        FPaintBox->setCursor(Qt::OpenHandCursor);
        FCamera.Move(dx, dy, keys);
    }
    // The speeds depend on the camera, which has just moved, and the next step of the drag uses
    // them.
    FCamera.UpdateSpeeds();
    FXPrev = pos.x();
    FYPrev = pos.y();
    UpdateDrawing();
}

void TView3D::MouseUp(QMouseEvent *aEvent)
{
    FDragMode = false;
    if (!FDragged)
        Pick(aEvent->position().toPoint().x(), aEvent->position().toPoint().y());
    FPaintBox->unsetCursor();
}

// Returns false while a filter panel is open, so the view does not zoom behind it; true means the
// wheel was used.
bool TView3D::Wheel(QWheelEvent *aEvent)
{
    if (FLocationPanel->isVisible() || FSegregationPanel->isVisible())
        return false;
    FCamera.Wheel(aEvent->angleDelta().y(), KeysOf(aEvent->modifiers()));
    FCamera.UpdateSpeeds();
    UpdateDrawing();
    return true;
}

// Nodes are tried before lines, so where both lie under the mouse the node wins. A click on empty
// space keeps the present selection. The results are indexes into FModel, not keys.
void TView3D::Pick(int aX, int aY)
{
    const int node = TView3DScene::PickNode(FFrame, aX, aY);
    if (node >= 0) {
        // No jump, as the node is already in view and the drawing should not move away under the
        // mouse.
        ShowNode(FModel.FNodes[size_t(node)].name, false);
        return;
    }
    const int line = TView3DScene::PickLine(FFrame, aX, aY);
    if (line >= 0)
        ShowConnection(line);
}
