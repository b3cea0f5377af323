#pragma once
// What the main window drives on each of its five object pages. Every page implements these
// under its own operation names (NewCable, AddEqu, ...); the main window calls only this protocol,
// so a page's contents can grow without touching the window.
// Every page has the same frame: on the left its search fields, a search button, the list of
// objects found and "Count : n"; a splitter; on the right the data panel with "Save" and
// "Cancel", shown while editing.
#include <QWidget>
#include <functional>

class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QTreeView;
class QVBoxLayout;

// The page shows an object (aShowing) and is or is not editing it (aEdit).
using TSetModeProc = std::function<void(bool aShowing, bool aEdit)>;
// Bring another page to the front on the named object.
using TJumpProc = std::function<void(const QString &aName)>;
using TNotify = std::function<void()>;

class TObjectPage : public QWidget
{
    Q_OBJECT
public:
    explicit TObjectPage(QWidget *aParent = nullptr);

    // One-time initialisation; does its work only while FormInitialized is false.
    virtual void Init();
    // Shows "Save" and "Cancel" and locks the list and the search while editing.
    virtual void SetEditMode(bool aValue);
    // Empties the data panel (cable and cableway pages: ClearAll; others: ClearData(true)).
    virtual void ClearPageData() = 0;
    // Resets the search fields, list and count where the page keeps them apart from its data.
    virtual void ClearPageSearch() {}
    virtual void LoadTexts();
    virtual void LoadDataToComboboxes(bool aKeepOld) { Q_UNUSED(aKeepOld) }
    // Shows the named object exactly (the page's jump operation).
    virtual void JumpToObject(const QString &aName) = 0;
    virtual void NewObject() = 0;
    virtual void CopyObject() = 0;
    virtual void DeleteObject() = 0;
    // Checks the entered values; shows the message of the first that fails and answers false.
    virtual bool ValidateObject() { return true; }
    // Writes the edited object without checking it again; false when the write failed.
    virtual bool SaveObject() = 0;
    // Shows the object again from the database, which leaves edit mode.
    virtual void CancelEdit() = 0;
    virtual void RefreshObject() = 0;
    // The page shows an object (a current record, a key above 0 or a selected row).
    virtual bool IsObjectShown() const { return false; }
    // Whether "New" can create an object on this page (false while its dialog is missing).
    virtual bool OffersNew() const { return true; }
    // Where the focus goes when the page comes to the front; null when the page has none.
    virtual QWidget *SearchBox() const { return nullptr; }
    // The search list whose column layout the main window keeps; null while it has no columns.
    virtual QTreeView *ListView() const;
    // Releases the shown object when the main window closes.
    virtual void FreeCurrent() {}

    bool EditMode() const { return FEditMode; }
    // "Count : n" as the page shows it.
    QString CountText() const;
    QPushButton *SaveButton() const { return FSaveButton; }
    QPushButton *CancelButton() const { return FCancelButton; }
    QPushButton *SearchButton() const { return FSearchButton; }
    QSplitter *Splitter() const { return FSplitter; }

    TSetModeProc SetModeProc;
    bool FormInitialized = false;

    // The smallest width the splitter leaves either panel.
    static constexpr int MinimumPanelWidth = 301;

protected:
    // A project is open and its database connected.
    static bool ProjectConnected();
    void ReportMode(bool aShowing, bool aEdit);
    void SetCount(int aCount);
    // The page runs its search with the LIKE rule on (search button, Enter in a search field).
    virtual void RunSearch() {}
    // Offers the search button and Enter in aField (pages without a search yet offer neither).
    void OfferSearch(QWidget *aField = nullptr);
    // A further control that is locked with the search (a filter button).
    void AddSearchControl(QWidget *aControl);
    // Enables the list and the search controls only while not editing and connected.
    void UpdateSearchEnabled();
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

    // Where the page puts its search fields ("label", field).
    QFormLayout *SearchFields() const { return FSearchFields; }
    QGroupBox *SearchGroup() const { return FSearchGroup; }
    // The row of the search button, for further buttons.
    QHBoxLayout *SearchButtons() const { return FSearchButtons; }
    // Where the page puts what it shows of one object.
    QVBoxLayout *DataLayout() const { return FDataLayout; }
    QTreeView *List() const { return FList; }
    // A caption label that LoadTexts puts into the user's language.
    QLabel *CaptionLabel(const char *aCaption);

    bool FEditMode = false;

public:
    // The Save button: checks, writes and leaves edit mode when both succeed.
    void SaveButtonClick();
    // Runs aWork as one user action (one message for it), then tells actionDone.
    void RunAction(const std::function<void()> &aWork);

signals:
    // A user action of the page itself (Save, Cancel, search) has ended.
    void actionDone();

private:
    // The list's Delete, numeric-keypad "+" and Ctrl+C; true when the key was one of them.
    bool ListKey(int aKey, Qt::KeyboardModifiers aModifiers);

    QSplitter *FSplitter = nullptr;
    QWidget *FSearchPanel = nullptr;
    QGroupBox *FSearchGroup = nullptr;
    QFormLayout *FSearchFields = nullptr;
    QHBoxLayout *FSearchButtons = nullptr;
    QPushButton *FSearchButton = nullptr;
    QTreeView *FList = nullptr;
    QLabel *FCountLabel = nullptr;
    QVBoxLayout *FDataLayout = nullptr;
    QPushButton *FSaveButton = nullptr;
    QPushButton *FCancelButton = nullptr;
    QList<QWidget *> FSearchControls;
    QList<QLabel *> FCaptionLabels;   // each with its English text in the property "englishText"
};
