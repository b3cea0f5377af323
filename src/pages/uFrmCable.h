#pragma once
// The cables page: search list and one cable with its ends, lengths, statuses and route.
// A change of the selected row loads its cable only after LoadCableDataTimer has run out, so
// moving through the list with the arrow keys loads only the row the user rests on.
#include "CableSearchQuery.h"
#include "ObjectPage.h"

#include <QList>

#include <memory>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTimer;
class TCableListModel;
class TDbCableTag;
class TfrmCableRouting;

class TfrmCable : public TObjectPage
{
    Q_OBJECT
public:
    explicit TfrmCable(QWidget *aParent = nullptr);
    ~TfrmCable() override;

    void Init() override;
    void LoadTexts() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void ClearAll();
    void ClearSearch();
    void JumpToCable(const QString &aName);
    void NewCable();
    void CopyCable();
    void DeleteCable();
    bool SaveCable();
    void ButtonCancelClick();
    void ShowCableData(int aCableSeqNo);
    // Runs the search statement and fills the list; with a key list only those cables.
    void CableSearch(bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList = std::nullopt);
    // The search statement of the present filters, not yet opened; the caller frees it.
    std::unique_ptr<TQvxSQLQuery> getCableSearchQuery(bool aUseLike,
                                                      const std::optional<QList<int>> &aCableSeqNoList) const;
    // The page holds a current cable record.
    bool HasCurrentCable() const;
    const TDbCableTag *CurrentCable() const { return FCurrentCable.get(); }
    // Picks cables for the filter button: fills the key list and answers a number above 0 when
    // the pick is to be listed. The filter button is shown once a picker is set.
    void SetPickCables(std::function<int(QList<int> &aCableSeqNoList)> aPicker);

    void ClearPageData() override { ClearAll(); }
    void ClearPageSearch() override { ClearSearch(); }
    void JumpToObject(const QString &aName) override { JumpToCable(aName); }
    void NewObject() override { NewCable(); }
    void CopyObject() override { CopyCable(); }
    void DeleteObject() override { DeleteCable(); }
    bool SaveObject() override { return SaveCable(); }
    void CancelEdit() override { ButtonCancelClick(); }
    void RefreshObject() override;
    bool IsObjectShown() const override { return HasCurrentCable(); }
    QWidget *SearchBox() const override;
    void FreeCurrent() override;

    TJumpProc JumpToEquipProc;
    TJumpProc JumpToNode;
    TJumpProc JumpToDrum;
    TNotify LoadCodeTablesData;
    TfrmCableRouting *FrmCableRouting = nullptr;
    QTimer *LoadCableDataTimer = nullptr;
    QLineEdit *CablesSearchEd = nullptr;
    QComboBox *cbSegregation = nullptr;
    QComboBox *cbCableStatus = nullptr;
    QPushButton *AdvGlowButtonFilter = nullptr;
    TCableListModel *Cables() const { return FCables; }

signals:
    // A cable was read from the database and shown.
    void cableLoaded(int aCableSeqNo);

protected:
    void RunSearch() override { CableSearch(true); }

private:
    void BuildSearch();
    void BuildDataPanel();
    void LoadSegregations(const QString &aKeep);
    void LoadStatuses(const QString &aKeep);
    void LoadSelectedCable();
    void FilterButtonClick();
    void ShowEmptySearch();
    void FillDataPanel();
    TCableSearchFilter Filter() const;

    TCableListModel *FCables = nullptr;
    std::unique_ptr<TDbCableTag> FCurrentCable;
    std::function<int(QList<int> &)> FPickCables;
    QFormLayout *FDataFields = nullptr;
    QList<QLabel *> FDataLabels;
    QList<QLabel *> FCaptionLabels;
};
