#include "LanguagesDlg.h"

#include "DbLanguages.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "GlobalData.h"
#include "ReportedCall.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TLanguagesDialog::TLanguagesDialog(const QStringList &aNames, QWidget *aParent, const QList<int> &aKeys)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Languages")));
    StringGridLanguages = new QTableWidget(0, 1);
    StringGridLanguages->horizontalHeader()->hide();
    StringGridLanguages->verticalHeader()->hide();
    StringGridLanguages->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridLanguages->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridLanguages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridLanguages->setRowCount(std::max<int>(1, int(aNames.size())));
    for (int row = 0; row < aNames.size(); ++row)
        SetRow(row, aNames.at(row), aKeys.value(row, -1));
    ButtonAdd = new QPushButton(TranslateText(QStringLiteral("Add language")));
    ButtonDelete = new QPushButton(TranslateText(QStringLiteral("Delete language")));
    ButtonClose = new QPushButton(TranslateText(QStringLiteral("Close")));
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonAddClick(); }); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonDeleteClick(); }); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addWidget(ButtonDelete);
    buttons->addStretch();
    buttons->addWidget(ButtonClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StringGridLanguages, 1);
    layout->addLayout(buttons);
    resize(315, 340);
}

void TLanguagesDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    StringGridLanguages->setColumnWidth(0, StringGridLanguages->width() - 10);
}

QString TLanguagesDialog::RowText(int aRow) const
{
    const QTableWidgetItem *item = StringGridLanguages->item(aRow, 0);
    return item ? item->text() : QString();
}

int TLanguagesDialog::RowKey(int aRow) const
{
    const QTableWidgetItem *item = StringGridLanguages->item(aRow, 0);
    bool known = false;
    const int key = item ? item->data(Qt::UserRole).toInt(&known) : -1;
    return known ? key : -1;
}

void TLanguagesDialog::SetRow(int aRow, const QString &aText, int aKey)
{
    auto *item = new QTableWidgetItem(aText);
    if (aKey >= 0)
        item->setData(Qt::UserRole, aKey);
    StringGridLanguages->setItem(aRow, 0, item);
}

QStringList TLanguagesDialog::Names() const
{
    QStringList names;
    for (int row = 0; row < StringGridLanguages->rowCount(); ++row)
        names << RowText(row);
    return names;
}

void TLanguagesDialog::ButtonAddClick()
{
    QString name;
    if (InputTextDlg(TranslateText(QStringLiteral("New")), TranslateText(QStringLiteral("New language:")),
                     TranslateText(QStringLiteral("OK")), TranslateText(QStringLiteral("Cancel")), name, false, false,
                     false))
        AddLanguage(name);
}

bool TLanguagesDialog::AddLanguage(const QString &aName)
{
    const QString name = TrimText(aName);
    if (name.isEmpty())
        return false;
    // Two languages of one name could not be told apart when one is deleted.
    for (const QString &existing : Names())
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            ErrorDlg(QStringLiteral("The language \"%1\" exists already.").arg(existing));
            return false;
        }
    // The grid shows only what the project holds: a refused add leaves it as it was.
    const int key = GlobalData->Db->Table<TDbLanguages>().Add(name);
    if (key < 0)
        return false;
    const int rows = StringGridLanguages->rowCount();
    if (rows > 2 || !TrimText(RowText(rows - 1)).isEmpty())
        StringGridLanguages->setRowCount(rows + 1);
    const int last = StringGridLanguages->rowCount() - 1;
    SetRow(last, name, key);
    StringGridLanguages->selectRow(last);
    return true;
}

void TLanguagesDialog::ButtonDeleteClick()
{
    const int row = StringGridLanguages->currentRow();
    if (row < 1 || row >= StringGridLanguages->rowCount())
        return;
    TDbObj &db = *GlobalData->Db;
    // The row's own key: the language tested for use is the one deleted, whatever its name.
    const int key = RowKey(row) >= 0 ? RowKey(row) : db.Table<TDbLanguages>().GetLangSeqNo(RowText(row));
    if (key < 0)
        return;
    if (db.Table<TDbTranslations>().HasTranslations(key) || db.Table<TDbTranslationsLabels>().HasTranslations(key)) {
        InfoDlg(QStringLiteral("Language can't be deleted, as it is being used."));
        return;
    }
    if (!db.Table<TDbLanguages>().DeleteKey(key))
        return;
    const int rows = StringGridLanguages->rowCount();
    for (int below = row; below < rows - 1; ++below)
        SetRow(below, RowText(below + 1), RowKey(below + 1));
    SetRow(rows - 1, QString());
    if (rows > 2)
        StringGridLanguages->setRowCount(rows - 1);
}

void ShowLanguagesDialog(QWidget *aOwner, const QStringList &aNames, const QList<int> &aKeys)
{
    TLanguagesDialog dialog(aNames, aOwner, aKeys);
    dialog.exec();
}
