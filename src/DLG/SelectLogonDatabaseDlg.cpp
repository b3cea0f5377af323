#include "SelectLogonDatabaseDlg.h"

#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelectLogonDatabaseDialog::TSelectLogonDatabaseDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("SelectLogonDatabaseDialog"));
    setWindowTitle(TranslateText(QStringLiteral("Select project")));
    lblProject = new QLabel(TranslateText(QStringLiteral("Project")));
    cbDatabases = new QComboBox;
    cbDatabases->setObjectName(QStringLiteral("cbDatabases"));
    cbDatabases->setMinimumWidth(260);
    btnLogon = new QPushButton(TranslateText(QStringLiteral("Log on")));
    btnLogon->setObjectName(QStringLiteral("btnLogon"));
    btnLogon->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addWidget(lblProject);
    row->addWidget(cbDatabases, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLogon);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(btnLogon, &QPushButton::clicked, this, &TSelectLogonDatabaseDialog::LogonClick);

    if (GlobalData) {
        const TDBSQLConnectionList &links = GlobalData->dbList;
        for (int i = 0; i < links.count(); ++i)
            cbDatabases->addItem(links.at(i).name(), i);
        const int last = links.LastUsedIndex();
        cbDatabases->setCurrentIndex(last >= 0 ? last : (links.count() > 0 ? 0 : -1));
    }
    btnLogon->setFocus();
}

void TSelectLogonDatabaseDialog::LogonClick()
{
    if (cbDatabases->currentIndex() < 0) {
        InfoDlg(QStringLiteral("Please choose a database to log on to."));
        cbDatabases->setFocus();
        return;
    }
    dbIndex = cbDatabases->currentData().toInt();
    if (GlobalData) {
        GlobalData->dbList.setLastUsedDatabase(cbDatabases->currentText());
        try {
            GlobalData->SaveDbLinkList();
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        }
    }
    accept();
}

int SelectLogonDatabase()
{
    TSelectLogonDatabaseDialog dialog;
    return dialog.exec() == QDialog::Accepted ? dialog.dbIndex : -1;
}
