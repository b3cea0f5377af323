#include "uFrmCopyProject.h"

#include "AccessRights.h"
#include "CopyDatabase.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "IniFile.h"
#include "SQL_ConnectionDlg.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A new project file aDbName in aFolder; the name is a file name, never a path.
bool FileInFolder(const QString &aFolder, const QString &aDbName, QString &aFile, QString &aError)
{
    if (aDbName.contains(QLatin1Char('/')) || aDbName.contains(QChar(0)) || aDbName == QLatin1String(".") ||
        aDbName == QLatin1String("..")) {
        aError = QStringLiteral("A database name can not hold \"/\" and can not be \".\" or \"..\".");
        return false;
    }
    QString fileName = aDbName;
    if (!fileName.endsWith(QStringLiteral(".qvx"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".qvx");
    aFile = QDir(aFolder).absoluteFilePath(fileName);
    return true;
}

QLineEdit *Edit(const char *aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(aName));
    return edit;
}
} // namespace

TfrmCopyProject::TfrmCopyProject(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmCopyProject"));
    setWindowTitle(QStringLiteral("Copy Project"));
    auto *group = new QGroupBox(QStringLiteral("New Project"));
    edNewProjectName = Edit("edNewProjectName");
    cbEngine = new QComboBox;
    cbEngine->setObjectName(QStringLiteral("cbEngine"));
    cbEngine->addItems({QStringLiteral("SQLite file"), QStringLiteral("PostgreSQL server")});
    cbEngine->setCurrentIndex(SourceIsSQLite() ? SQLiteFile : PostgreSQLServer);
    edNewDBName = Edit("edNewDBName");
    edFolder = Edit("edFolder");
    edServer = Edit("edServer");
    edPort = Edit("edPort");
    edPort->setPlaceholderText(QString::number(TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL)));
    edUserName = Edit("edUserName");
    edPassword = Edit("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    Button2 = new QPushButton(QStringLiteral("Copy Project"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Close"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    FForm = new QFormLayout(group);
    FForm->addRow(QStringLiteral("Name of new project"), edNewProjectName);
    FForm->addRow(QStringLiteral("Copy into"), cbEngine);
    FForm->addRow(QStringLiteral("Database"), edNewDBName);
    FForm->addRow(QStringLiteral("Folder for the new file"), edFolder);
    FForm->addRow(QStringLiteral("Server"), edServer);
    FForm->addRow(QStringLiteral("Port"), edPort);
    FForm->addRow(QStringLiteral("Username"), edUserName);
    FForm->addRow(QStringLiteral("Password"), edPassword);
    FForm->addRow(QString(), Button2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    PrefillOtherEngine();
    ShowEngineFields();
    connect(cbEngine, &QComboBox::currentIndexChanged, this, [this] { ShowEngineFields(); });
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

bool TfrmCopyProject::SourceIsSQLite() const
{
    return !(GlobalData && GlobalData->IsConnected() && GlobalData->Db->dialect().isPostgres());
}

bool TfrmCopyProject::OtherEngine() const
{
    return (cbEngine->currentIndex() == SQLiteFile) != SourceIsSQLite();
}

void TfrmCopyProject::ShowEngineFields()
{
    const bool toFile = cbEngine->currentIndex() == SQLiteFile;
    const bool other = OtherEngine();
    QString label = QStringLiteral("Database on the server for new database");
    if (toFile)
        label = other ? QStringLiteral("File for new database") : QStringLiteral("File for new database (beside the open project)");
    if (auto *caption = qobject_cast<QLabel *>(FForm->labelForField(edNewDBName)))
        caption->setText(label);
    FForm->setRowVisible(edFolder, toFile && other);
    for (QLineEdit *edit : {edServer, edPort, edUserName, edPassword})
        FForm->setRowVisible(edit, !toFile && other);
    adjustSize();
}

// The other engine's fields start from what the user has: the settings folder for a file, the
// first server link (or the last server used) for a server.
void TfrmCopyProject::PrefillOtherEngine()
{
    if (!GlobalData)
        return;
    edFolder->setText(GlobalData->HomeDir);
    for (int i = 0; i < GlobalData->dbList.count(); ++i) {
        const TDBSQLConnection &link = GlobalData->dbList.at(i);
        if (link.engine() != TLinkEngine::PostgreSQL)
            continue;
        edServer->setText(link.Server());
        if (link.Port() != TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL))
            edPort->setText(QString::number(link.Port()));
        edUserName->setText(link.UserName());
        return;
    }
    edServer->setText(TIniFile(GlobalData->UserIniFile()).readString(QStringLiteral("DATABASE"),
                                                                       QStringLiteral("LastUsedServer"), QString()));
}

bool TfrmCopyProject::TargetLink(const TDBSQLConnection &aOpenLink, const QString &aDbName, TDBSQLConnection &aTarget,
                                 QString &aError)
{
    aTarget = aOpenLink;
    if (aOpenLink.engine() != TLinkEngine::SQLite) {
        aTarget.setDatabase(aDbName);
        return true;
    }
    QString file;
    if (!FileInFolder(QFileInfo(aOpenLink.Database()).absolutePath(), aDbName, file, aError))
        return false;
    aTarget.setDatabase(file);
    return true;
}

bool TfrmCopyProject::TargetFromFields(const TDBSQLConnection &aOpenLink, const QString &aDbName,
                                       TDBSQLConnection &aTarget, QString &aError) const
{
    if (!OtherEngine())
        return TargetLink(aOpenLink, aDbName, aTarget, aError);
    aTarget = TDBSQLConnection();
    if (cbEngine->currentIndex() == SQLiteFile) {
        const QString folder = TrimText(edFolder->text());
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            aError = QStringLiteral("Please choose an existing folder for the new file");
            return false;
        }
        QString file;
        if (!FileInFolder(folder, aDbName, file, aError))
            return false;
        aTarget.setProvider(TDBSQLConnection::kSQLite);
        aTarget.setDatabase(file);
        return true;
    }
    const QString server = TrimText(edServer->text());
    const std::optional<int> port = TSQL_ConnectionDialog::PortOf(edPort->text(), TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL));
    if (server.isEmpty() || !port) {
        aError = server.isEmpty() ? QStringLiteral("Server is required!") : QStringLiteral("Port value is not in range 0..65535");
        return false;
    }
    aTarget.setProvider(TDBSQLConnection::kPostgreSQL);
    aTarget.setServer(server);
    aTarget.setPort(*port);
    const QString user = TrimText(edUserName->text());
    aTarget.setUseWindowsAuth(user.isEmpty());
    aTarget.setUserName(user);
    aTarget.setPassword(user.isEmpty() ? QString() : edPassword->text());
    aTarget.setDatabase(aDbName);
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
    if (!TargetFromFields(GlobalData->dbList.at(openIndex), dbName, target, error)) {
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
