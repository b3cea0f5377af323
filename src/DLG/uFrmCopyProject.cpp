#include "uFrmCopyProject.h"

#include "AccessRights.h"
#include "CopyDatabase.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCopyProject::TfrmCopyProject(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmCopyProject"));
    setWindowTitle(QStringLiteral("Copy Project"));
    auto *group = new QGroupBox(QStringLiteral("New Project"));
    edNewProjectName = new QLineEdit;
    edNewProjectName->setObjectName(QStringLiteral("edNewProjectName"));
    edNewDBName = new QLineEdit;
    edNewDBName->setObjectName(QStringLiteral("edNewDBName"));
    Button2 = new QPushButton(QStringLiteral("Copy Project"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Close"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Name of new project"), edNewProjectName);
    const bool file = GlobalData && GlobalData->IsConnected() && !GlobalData->Db->dialect().isPostgres();
    form->addRow(file ? QStringLiteral("File for new database (beside the open project)")
                      : QStringLiteral("Database on the server for new database"),
                 edNewDBName);
    form->addRow(QString(), Button2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    connect(Button2, &QPushButton::clicked, this, [this] {
        try {
            Button2Click();
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        }
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    resize(367, 197);
}

bool TfrmCopyProject::TargetLink(const TDBSQLConnection &aOpenLink, const QString &aDbName, TDBSQLConnection &aTarget,
                                 QString &aError)
{
    aTarget = aOpenLink;
    if (aOpenLink.engine() != TLinkEngine::SQLite) {
        aTarget.setDatabase(aDbName);
        return true;
    }
    // A file beside the open project's file; the name is a file name, never a path.
    if (aDbName.contains(QLatin1Char('/')) || aDbName.contains(QChar(0)) || aDbName == QLatin1String(".") ||
        aDbName == QLatin1String("..")) {
        aError = QStringLiteral("A database name can not hold \"/\" and can not be \".\" or \"..\".");
        return false;
    }
    QString fileName = aDbName;
    if (!fileName.endsWith(QStringLiteral(".qvx"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".qvx");
    aTarget.setDatabase(QFileInfo(aOpenLink.Database()).absolutePath() + QLatin1Char('/') + fileName);
    return true;
}

void TfrmCopyProject::Button2Click()
{
    if (!GlobalData || !GlobalData->IsConnected() || !HasAdminAccess())
        return;
    const QString projectName = TrimText(edNewProjectName->text());
    if (projectName.isEmpty()) {
        InfoDlg(QStringLiteral("Please enter a project name"));
        return;
    }
    const QString dbName = TrimText(edNewDBName->text());
    if (dbName.isEmpty()) {
        InfoDlg(QStringLiteral("Please enter a database name"));
        return;
    }
    const int openIndex = GlobalData->dbList.indexOfName(GlobalData->Db->ConnectedLinkName());
    if (openIndex < 0) {
        ErrorDlg(QStringLiteral("The link of the open project is no longer in the project list. Please open the "
                                "project again."));
        return;
    }
    TDBSQLConnection target;
    QString error;
    if (!TargetLink(GlobalData->dbList.at(openIndex), dbName, target, error)) {
        InfoDlg(error);
        return;
    }
    if (TDatabaseReplicator::DatabaseExists(target)) {
        InfoDlg(QStringLiteral(" A database with the name: ") + edNewDBName->text() +
                QStringLiteral("\nalready exists in the database.\nPlease choose another name"));
        return;
    }
    if (GlobalData->dbList.indexOfName(projectName) >= 0) {
        InfoDlg(QStringLiteral("Please choose another project name.\nThe project name:  ") + edNewProjectName->text() +
                QStringLiteral(" is already used"));
        return;
    }
    if (!TDatabaseReplicator(GlobalData->Db->SDACCon(), target).CopyDatabase()) {
        ErrorDlg(QStringLiteral("An error occurd during copy of the database"));
        return;
    }
    auto link = std::make_unique<TDBSQLConnection>(target);
    link->setName(projectName);
    GlobalData->dbList.add(std::move(link));
    GlobalData->SaveDbLinkList();
    InfoDlg(QStringLiteral("Database has been copied"));
    done(QDialog::Accepted);
}

void ShowCopyProjectDialog()
{
    if (!GlobalData || !GlobalData->IsConnected()) {
        InfoDlg(QStringLiteral("Please log in to a database first"));
        return;
    }
    if (!HasAdminAccess())
        return;
    TfrmCopyProject dialog;
    dialog.exec();
}
