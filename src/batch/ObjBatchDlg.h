#pragma once
// The frame the equipment and node batch dialogs share: filters under "General data", a search
// that fills a tick-box list whose rows start ticked, "Check all", "Check none", "Clear all", an
// action menu on the ticked rows, the count line and "Export to spreadsheet" of the ticked rows.
// The list's column layout is kept in "GridColumns.ini". Embedded in a host window it shows no
// tool bar, no "Action ->" and no "Cancel"; the host reads the ticked keys.
#include "ObjBatchActions.h"

#include <QDialog>

#include <functional>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeView;
class TCheckRowsModel;

class TObjBatchDialog : public QDialog
{
    Q_OBJECT
public:
    ~TObjBatchDialog() override;

    void SetData(bool aEmbedded);
    virtual void Search() = 0;
    // The ticked rows written straight to a workbook that is then opened; "No data to export" without.
    void ExportToSpreadsheet();
    virtual void ClearAll();
    // The keys and names of the ticked rows, in list order.
    QList<TBatchItem> GetSelectedList() const;
    TCheckRowsModel *Rows() const { return FRows; }

    // Shows refused rows ("name#reason") under a caption; the table result dialog unless set.
    std::function<void(const QString &aCaption, const QStringList &aLines)> ShowResult;
    // Asks for a text (caption, prompt); no value when cancelled. A modal input box unless set.
    std::function<std::optional<QString>(const QString &, const QString &)> AskText;

    QLineEdit *edName = nullptr;
    QLineEdit *edDescription = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnAction = nullptr;
    QPushButton *btnCancel = nullptr;
    QMenu *ActionMenu = nullptr;
    QLabel *CountLabel = nullptr;
    QTreeView *vt = nullptr;
    QToolBar *ToolBar = nullptr;

protected:
    // How a dialog lists and exports its objects: the list's titles, its numeric columns, the
    // layout's grid name, the export's field titles and the word for the objects in its caption.
    struct TListDesign
    {
        QStringList Titles;
        QSet<int> NumericColumns;
        QString Grid;
        QStringList ExportTitles;
        QString ExportWhat;
    };
    // aSecondCaption names the second filter field.
    TObjBatchDialog(const QString &aCaption, const QString &aNameCaption, const TListDesign &aDesign, QWidget *aParent,
                    const QString &aSecondCaption = QStringLiteral("Description"));
    QFormLayout *Filters() const { return FFilters; }
    class QHBoxLayout *Buttons() const { return FButtons; }
    // A list model of the dialog's own kind in place of the plain one; the dialog owns it.
    void SetRowsModel(TCheckRowsModel *aRows);
    void SetCount(int aCount);
    std::optional<QString> Ask(const QString &aCaption, const QString &aPrompt);

    struct TDeleteTexts
    {
        QString None;       // "No nodes selected"
        QString AllOk;      // "All nodes can be deleted. Delete nodes?"
        QString Some;       // "Node batch delete. Some nodes can not be deleted. "
        QString Rest;       // "Delete rest of the nodes? "
        QString Done;       // " nodes deleted."
    };
    void RunDelete(const TDeleteTexts &aTexts, const std::function<QStringList(const QList<TBatchItem> &)> &aCheck,
                   const std::function<TBatchOutcome(const QList<TBatchItem> &)> &aDelete);

protected:
    // The column layouts' file; empty without a settings folder (nothing is then read or kept).
    QString LayoutFile() const;

private:

    QFormLayout *FFilters = nullptr;
    QHBoxLayout *FButtons = nullptr;
    TCheckRowsModel *FRows = nullptr;
    QString FCaption;
    TListDesign FDesign;
};
