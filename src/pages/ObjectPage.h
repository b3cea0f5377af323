#pragma once
// What the main window drives on each of its five object pages. Every page implements these
// under its own operation names (NewCable, AddEqu, ...); the main window calls only this protocol,
// so a page's contents can grow without touching the window.
#include <QWidget>
#include <functional>

class QTreeView;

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
    virtual void SetEditMode(bool aValue);
    // Empties the data panel (cable and cableway pages: ClearAll; others: ClearData(true)).
    virtual void ClearPageData() = 0;
    // Resets the search fields, list and count where the page keeps them apart from its data.
    virtual void ClearPageSearch() {}
    virtual void LoadTexts() {}
    virtual void LoadDataToComboboxes(bool aKeepOld) { Q_UNUSED(aKeepOld) }
    // Shows the named object exactly (the page's jump operation).
    virtual void JumpToObject(const QString &aName) = 0;
    virtual void NewObject() = 0;
    virtual void CopyObject() = 0;
    virtual void DeleteObject() = 0;
    // Writes the edited object without the page's validation; false when the write failed.
    virtual bool SaveObject() = 0;
    // Shows the object again from the database, which leaves edit mode.
    virtual void CancelEdit() = 0;
    virtual void RefreshObject() = 0;
    // The page shows an object (a current record, a key above 0 or a selected row).
    virtual bool IsObjectShown() const { return false; }
    // Where the focus goes when the page comes to the front; null when the page has none.
    virtual QWidget *SearchBox() const { return nullptr; }
    // The search list whose column layout the main window keeps; null while the page has none.
    virtual QTreeView *ListView() const { return nullptr; }
    // Releases the shown object when the main window closes.
    virtual void FreeCurrent() {}

    bool EditMode() const { return FEditMode; }

    TSetModeProc SetModeProc;
    bool FormInitialized = false;

protected:
    void ReportMode(bool aShowing, bool aEdit);

    bool FEditMode = false;
};
