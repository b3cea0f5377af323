#pragma once
// The drums page: cable drums searched by name, cable, type and status, shown with the cables on
// them and their length balance, edited, signed Closed, Released and Finished in that order,
// emptied of cables, copied and deleted. Cables taken off the drum
// or moved to another drum while editing are written with the drum on "Save", all in one
// transaction.
#include "DrumWriter.h"
#include "ObjectPage.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TDrumSearchListModel;

class TFrmDrum : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmDrum(QWidget *aParent = nullptr);

    void Init() override;
    void LoadTexts() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void SetEditMode(bool aValue) override;
    bool ValidateObject() override;
    void ClearData(bool aAll);
    void CableDrumSearch();
    // The statement of the search fields, not opened: the search and the search-list export.
    std::unique_ptr<TQvxSQLQuery> GetDrumSearchReportQuery() const;
    void JumpToCableDrum(const QString &aName);
    void AddCableDrum();
    void CopySelectedCableDrum();
    void DeleteSelectedCableDrum();
    bool SaveCableDrum();
    void ButtonCableDrumCancelClick();
    void ShowCableDrumData(int aSeqNo);
    // One handler for the three status buttons: 1 Closed, 2 Released, 3 Finished.
    void DrumStatusBtnClick(int aStatus);
    void RemoveFromDrumClick();
    // The chosen cables go to another open drum of the type on Save.
    void MoveToDrumClick();
    // The cable type in the code-table editor; the type cache is read again after a change.
    void ShowTypeClick();
    void ChangeDrumName();
    void RemarkClick();
    bool HasSelection() const;
    // The bill of quantities of every drum, and the cables of the shown drum as its list
    // shows them, each written to a workbook that is then opened.
    void CableDrumBOQReport();
    void CableDrumSingleReport();
    TDrumSearchListModel *Drums() const { return FDrums; }
    const QList<TMoveCable> &CablesToBeMoved() const { return FCablesToBeMoved; }
    const TDrumBalance &Balance() const { return FBalance; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToCableDrum(aName); }
    void NewObject() override { AddCableDrum(); }
    void CopyObject() override { CopySelectedCableDrum(); }
    void DeleteObject() override { DeleteSelectedCableDrum(); }
    bool SaveObject() override { return SaveCableDrum(); }
    void CancelEdit() override { ButtonCableDrumCancelClick(); }
    void RefreshObject() override { ShowCableDrumData(CurrentDrumSeqNo); }
    bool IsObjectShown() const override { return HasSelection(); }
    QWidget *SearchBox() const override;

    TJumpProc JumpToCable;
    // Asks for a name (caption, prompt, prefilled text); no value when cancelled. A modal input box unless set.
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> AskText;
    // Picks an open drum of a cable type; its key, or no value when cancelled. The drum picker unless set.
    std::function<std::optional<int>(const QString &aCableType)> PickDrum;
    int CurrentDrumSeqNo = -1;
    QString CurrentDrumName;
    bool CurrentDrumOpen = false;

    QLineEdit *EditSearchCableDrumNo = nullptr;
    QLineEdit *EditSearchCableName = nullptr;
    QComboBox *ComboBoxSearchCableType = nullptr;
    QComboBox *ComboBoxSearchDrumStatus = nullptr;
    QCheckBox *cbOverloaded = nullptr;
    QLineEdit *DrumNoEd = nullptr;
    QLineEdit *DescriptionEd = nullptr;
    QComboBox *cbCableType = nullptr;
    QLineEdit *StatusEd = nullptr;
    QLineEdit *RemarkEd = nullptr;
    QLineEdit *OrderLengthEd = nullptr;
    QLabel *WarningLabel = nullptr;
    QToolButton *btnChangeName = nullptr;
    QToolButton *btnRemark = nullptr;
    QToolButton *btnShowType = nullptr;
    QPushButton *btnRemoveFromDrum = nullptr;
    QPushButton *btnMoveToDrum = nullptr;
    QTableWidget *vtCablesOnDrum = nullptr;
    QTabWidget *Tabs = nullptr;
    QPushButton *StatusButtons[3] = {};

protected:
    void RunSearch() override { CableDrumSearch(); }

private:
    void BuildSearch();
    void BuildDataPanel();
    void BuildLengthGroups();
    void BuildTabs();
    QWidget *BuildStatusTab();
    QLineEdit *AddValue(QFormLayout *aForm, const char *aCaption, const QString &aName);
    void SelectDrumType(const QString &aType);
    void ShowCablesOnDrum();
    void ShowBalance(const TDrum &aDrum);
    // The cable counts, as whole numbers.
    void ShowCounts(int aTotal, int aPulled);
    void ShowCableDrumStatusData();
    void RefreshSelectedRow();
    std::optional<QString> Ask(const QString &aCaption, const QString &aPrompt, const QString &aText);
    // The keys of the chosen cable rows, last row first; empty (and said so) when none is chosen.
    QList<int> ChosenCableRows();
    void TakeRows(const QList<int> &aRows, int aTargetDrum);

    TDrumSearchListModel *FDrums = nullptr;
    std::vector<TDrumCableRow> FCables;
    QList<TMoveCable> FCablesToBeMoved;
    TDrumBalance FBalance;
    std::unique_ptr<TDrum> FDrum;
    QMap<QString, QLineEdit *> FValues; // computed lengths and counts by caption
    QLabel *FStatusDates[4] = {};
    QLabel *FStatusUsers[4] = {};
};
