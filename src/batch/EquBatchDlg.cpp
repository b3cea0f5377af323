/*
 * Searches equipment by name, description and five codes, and deletes the ticked hits. The shared
 * base dialog supplies the text fields, the tick list and the delete dialogue; this code adds five
 * code filters, the query and the delete calls. Search turns the filters into a query and replaces
 * the list with its rows, and deletion then works on the rows still ticked there. The position of
 * a code, 0 to 4, ties its caption, its combo box, its table and its place in the search arguments
 * together.
 */
#include "EquBatchDlg.h"

#include "CheckRowsModel.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbProjectTable.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "QvxSQLQuery.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace {
// The order is shared with CodeItems, with Codes and with the code list Search builds, so a change
// here has to be made in those places too. The untranslated text also forms the combo's object
// name, for example "cbLocation" for index 0.
const char *const kCodeCaptions[] = {"Location", "Project", "Contractor", "Discipline", "System"};

QStringList CodeItems(int aIndex)
{
    TDbObj &db = *GlobalData->Db;
    switch (aIndex) {
    case 0: return db.Table<TDbLocationTable>().LoadTableToCb(true);
    case 1: return db.Table<TDbProjectTable>().LoadTableToCb(true);
    case 2: return db.Table<TDbContractorTable>().LoadTableToCb(true);
    case 3: return db.Table<TDbDisciplineTable>().LoadTableToCb(true);
    // Index 4, the system, falls under the default, as does any index outside 0 to 3.
    default: return db.Table<TDbFuncSystemTable>().LoadTableToCb(true);
    }
}
} // namespace

TEquBatchDialog::TEquBatchDialog(QWidget *aParent)
    : TObjBatchDialog(QStringLiteral("Equipment batch action"), QStringLiteral("Equipment name"),
                      {{QStringLiteral("Equipment Name"), QStringLiteral("Description"), QStringLiteral("Location Code"),
                        QStringLiteral("Project Code"), QStringLiteral("System No"), QStringLiteral("Discipline Code"),
                        QStringLiteral("Contractor No")},
                       {},
                       QStringLiteral("EquipmentBatch"),
                       {QStringLiteral("Equipment"), QStringLiteral("Description"), QStringLiteral("Location code"),
                        QStringLiteral("Project code"), QStringLiteral("System no"), QStringLiteral("Discipline code"),
                        QStringLiteral("Contractor code")},
                       QStringLiteral("Equipment")},
                      aParent)
{
    setObjectName(QStringLiteral("EquBatchDialog"));
    for (int i = 0; i < 5; ++i) {
        Codes[i] = new QComboBox;
        Codes[i]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kCodeCaptions[i]));
        Filters()->addRow(TranslateText(QString::fromLatin1(kCodeCaptions[i])), Codes[i]);
    }
    ActionMenu->addAction(TranslateText(QStringLiteral("Delete...")), this, [this] { DeleteEquipment(); });
    // Needs the five combos created above. SetData comes last because it enables or disables the
    // actions that are in the menu at that moment.
    UpdateFilterList();
    SetData(false);
}

void TEquBatchDialog::UpdateFilterList()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    for (int i = 0; i < 5; ++i) {
        // Read before the clear, which would lose the choice. What is kept is the part of the text
        // before the tab, so the choice can be found again even if the text after the tab has
        // changed.
        const QString keep = GetComboTextBeforeTab(Codes[i]);
        Codes[i]->clear();
        Codes[i]->addItem(QString());
        Codes[i]->addItems(CodeItems(i));
        // The blank entry is selected first; the lookup below runs only if a code had been chosen.
        Codes[i]->setCurrentIndex(0);
        if (!keep.isEmpty())
            SelectComboItemByText(Codes[i], keep);
    }
}

void TEquBatchDialog::ClearAll()
{
    TObjBatchDialog::ClearAll();
    for (QComboBox *combo : Codes)
        combo->setCurrentIndex(0);
}

void TEquBatchDialog::Search()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    QStringList codes;
    // Adds one string for each combo, empty for a blank choice, so a code keeps its position
    // whatever else is chosen.
    for (const QComboBox *combo : Codes)
        codes << GetComboTextBeforeTab(combo);
    std::vector<TCheckRow> rows;
    try {
        const auto query = TObjBatchActions::EquipmentSearchQuery(GlobalData->Db->SDACCon(), edName->text(),
                                                                  edDescription->text(), codes);
        for (query->open(); !query->eof(); query->next()) {
            TCheckRow row;
            row.Key = query->asInteger(0);
            // Query column 0 is the key, and columns 1 to 7 become Texts 0 to 6 in the order of
            // the list titles. Column 1, the name, thus lands in Texts 0, where GetSelectedList
            // looks for it.
            for (int column = 1; column <= 7; ++column)
                row.Texts << query->asString(column);
            rows.push_back(row);
        }
    } catch (const std::exception &error) {
        // After the message the method goes on: rows read before the exception are listed, and if
        // opening the query failed the list becomes empty.
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    Rows()->SetRows(std::move(rows));
    Rows()->sort(vt->header()->sortIndicatorSection(), vt->header()->sortIndicatorOrder());
    SetCount(Rows()->rowCount());
}

void TEquBatchDialog::DeleteEquipment()
{
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    RunDelete({QStringLiteral("No equipment selected"), QStringLiteral("All equipment can be deleted. Delete equipment?"),
               QStringLiteral("Equipment batch delete. Some equipments can not be deleted. "),
               QStringLiteral("Delete rest of the equipment? "), QStringLiteral(" equipment deleted.")},
              [con](const QList<TBatchItem> &aItems) { return TObjBatchActions::CheckEquipmentDelete(con, aItems); },
              [con](const QList<TBatchItem> &aItems) { return TObjBatchActions::DeleteEquipment(con, aItems); });
}

void ShowEquBatchDialog()
{
    TEquBatchDialog dialog;
    dialog.exec();
}
