/*
 * Builds the common frame of an object page and runs the parts that do not depend on the kind of
 * object: edit mode, locking of the search, captions, the count and keyboard handling. Derived
 * pages fill the layouts created here and supply the virtual operations that the buttons and keys
 * call. FEditMode and the project connection together decide what is enabled, and
 * UpdateSearchEnabled applies that to the list and to the controls in FSearchControls. Save,
 * Cancel and search go through RunAction, which emits actionDone when the work has ended.
 */
#include "ObjectPage.h"

#include "UserAction.h"

#include "AccessRights.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "VirtualTreeUtil.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

TObjectPage::TObjectPage(QWidget *aParent)
    : QWidget(aParent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName(QStringLiteral("Splitter"));
    // Without this, dragging the splitter past a panel's minimum width would collapse the panel to
    // nothing.
    FSplitter->setChildrenCollapsible(false);
    layout->addWidget(FSplitter);

    FSearchPanel = new QWidget;
    FSearchPanel->setObjectName(QStringLiteral("SearchPanel"));
    FSearchPanel->setMinimumWidth(MinimumPanelWidth);
    auto *search = new QVBoxLayout(FSearchPanel);
    FSearchGroup = new QGroupBox;
    FSearchGroup->setObjectName(QStringLiteral("SearchGroup"));
    auto *group = new QVBoxLayout(FSearchGroup);
    FSearchFields = new QFormLayout;
    group->addLayout(FSearchFields);
    FSearchButtons = new QHBoxLayout;
    FSearchButtons->addStretch(1);
    FSearchButton = new QPushButton(QStringLiteral("Search"));
    FSearchButton->setObjectName(QStringLiteral("SearchButton"));
    // Stays hidden until a page calls OfferSearch.
    FSearchButton->setVisible(false);
    connect(FSearchButton, &QPushButton::clicked, this, [this] { RunAction([this] { RunSearch(); }); });
    FSearchButtons->addWidget(FSearchButton);
    group->addLayout(FSearchButtons);
    search->addWidget(FSearchGroup);
    FList = new QTreeView;
    FList->setObjectName(QStringLiteral("SearchList"));
    TVirtualTreeUtil::SetupVirtualStringTree(FList, true);
    // Sends the list's key presses through eventFilter, which passes them to ListKey before the
    // tree view sees them.
    FList->installEventFilter(this);
    search->addWidget(FList, 1);
    FCountLabel = new QLabel;
    FCountLabel->setObjectName(QStringLiteral("CountLabel"));
    search->addWidget(FCountLabel);
    FSplitter->addWidget(FSearchPanel);

    auto *data = new QWidget;
    data->setObjectName(QStringLiteral("DataPanel"));
    data->setMinimumWidth(MinimumPanelWidth);
    auto *dataOuter = new QVBoxLayout(data);
    // On a short screen the object's fields scroll; the window never grows past the screen.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("DataScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget follow the width of the scroll area; otherwise the fields would stay
    // at their preferred size.
    scroll->setWidgetResizable(true);
    auto *fields = new QWidget;
    FDataLayout = new QVBoxLayout(fields);
    FDataLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(fields);
    dataOuter->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    FSaveButton = new QPushButton(QStringLiteral("Save"));
    FSaveButton->setObjectName(QStringLiteral("SaveButton"));
    FCancelButton = new QPushButton(QStringLiteral("Cancel"));
    FCancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton *button : {FSaveButton, FCancelButton}) {
        button->setVisible(false);
        buttons->addWidget(button);
    }
    dataOuter->addLayout(buttons);
    FSplitter->addWidget(data);
    // Extra width goes to the data panel (index 1) when the window grows; the list keeps its
    // width.
    FSplitter->setStretchFactor(1, 1);
    // The list takes a quarter: on a laptop screen the object's fields need the rest.
    FSplitter->setSizes({320, 1000});
    connect(FSaveButton, &QPushButton::clicked, this, [this] { RunAction([this] { SaveButtonClick(); }); });
    connect(FCancelButton, &QPushButton::clicked, this, [this] { RunAction([this] { CancelEdit(); }); });
    SetCount(0);
}

void TObjectPage::Init()
{
    // The base only sets the flag. An override has to test FormInitialized before it calls this,
    // since afterwards it is true.
    if (FormInitialized)
        return;
    FormInitialized = true;
}

void TObjectPage::SetEditMode(bool aValue)
{
    FEditMode = aValue;
    FSaveButton->setVisible(aValue);
    FCancelButton->setVisible(aValue);
    UpdateSearchEnabled();
}

void TObjectPage::LoadTexts()
{
    FSearchButton->setText(TranslateText(QStringLiteral("Search")));
    FSaveButton->setText(TranslateText(QStringLiteral("Save")));
    FCancelButton->setText(TranslateText(QStringLiteral("Cancel")));
    // Translates from the stored English text and not from what the label shows, so the language
    // can be switched any number of times.
    for (QLabel *label : std::as_const(FCaptionLabels))
        label->setText(TranslateText(label->property("englishText").toString()));
}

QLabel *TObjectPage::CaptionLabel(const char *aCaption)
{
    auto *label = new QLabel(QString::fromLatin1(aCaption));
    label->setProperty("englishText", QString::fromLatin1(aCaption));
    // The list holds plain pointers that LoadTexts follows later, so a caption label must live as
    // long as the page.
    FCaptionLabels << label;
    return label;
}

bool TObjectPage::ProjectConnected()
{
    return GlobalData && GlobalData->IsConnected();
}

QTreeView *TObjectPage::ListView() const
{
    // The model is tested first because a page may not have set one yet.
    return FList->model() && FList->model()->columnCount() > 0 ? FList : nullptr;
}

QString TObjectPage::CountText() const
{
    return FCountLabel->text();
}

void TObjectPage::RunAction(const std::function<void()> &aWork)
{
    {
        // The inner block ends the TUserAction before actionDone is emitted, so receivers run
        // outside the action. If aWork throws, the signal is not sent.
        const TUserAction action;
        aWork();
    }
    emit actionDone();
}

void TObjectPage::ReportMode(bool aShowing, bool aEdit)
{
    if (SetModeProc)
        SetModeProc(aShowing, aEdit);
}

void TObjectPage::SetCount(int aCount)
{
    FCountLabel->setText(QStringLiteral("Count : %1").arg(aCount));
}

void TObjectPage::OfferSearch(QWidget *aField)
{
    FSearchButton->setVisible(true);
    // The button joins the locked controls too. Calling OfferSearch again for a second field is
    // fine, because AddSearchControl ignores a control it already has.
    AddSearchControl(FSearchButton);
    if (aField) {
        AddSearchControl(aField);
        // The filter is what makes Enter start the search. A control given only to
        // AddSearchControl is locked with the others but gets no Enter handling.
        aField->installEventFilter(this);
    }
}

void TObjectPage::AddSearchControl(QWidget *aControl)
{
    if (!FSearchControls.contains(aControl))
        FSearchControls << aControl;
    UpdateSearchEnabled();
}

void TObjectPage::UpdateSearchEnabled()
{
    // Worked out anew at each call. Nothing here watches the connection, so this must be called
    // again after a project is opened or closed.
    const bool enabled = !FEditMode && ProjectConnected();
    FList->setEnabled(enabled);
    for (QWidget *control : FSearchControls)
        control->setEnabled(enabled);
}

void TObjectPage::SaveButtonClick()
{
    // SaveObject runs only after ValidateObject agreed. If either answers false, the page stays in
    // edit mode with Save and Cancel visible.
    if (!ValidateObject() || !SaveObject())
        return;
    SetEditMode(false);
    ReportMode(true, false);
}

bool TObjectPage::ListKey(int aKey, Qt::KeyboardModifiers aModifiers)
{
    // The keys stand for the main window's New, Copy and Delete and follow the same rights.
    const bool allowed = !FEditMode && ProjectConnected() && HasNormalAccess();
    // Each recognised key answers true even when the action is not allowed, so the tree view never
    // applies its own meaning, such as expanding a branch on "+" or copying the cell text on
    // Ctrl+C.
    if (aKey == Qt::Key_Delete && aModifiers == Qt::NoModifier) {
        // Exactly one selected row is required, so Delete does nothing on an empty or multiple
        // selection.
        if (allowed && IsObjectShown() && FList->selectionModel()
            && FList->selectionModel()->selectedRows().size() == 1)
            DeleteObject();
        return true;
    }
    // The keypad flag keeps the "+" of the main keyboard out; that key falls through to the list.
    if (aKey == Qt::Key_Plus && aModifiers.testFlag(Qt::KeypadModifier)) {
        if (allowed && OffersNew())
            NewObject();
        return true;
    }
    if (aKey == Qt::Key_C && aModifiers == Qt::ControlModifier) {
        if (allowed && IsObjectShown())
            CopyObject();
        return true;
    }
    return false;
}

bool TObjectPage::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        // A false answer lets the list handle the key itself, as with the arrow keys.
        if (aWatched == FList)
            return ListKey(key->key(), key->modifiers());
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Key_Return is the main key, Key_Enter the keypad's. The search button is left out
        // because its click already runs the search.
        if (enter && aWatched != FSearchButton && FSearchControls.contains(qobject_cast<QWidget *>(aWatched))) {
            RunAction([this] { RunSearch(); });
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
