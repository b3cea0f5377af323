#include "SQL_ConnectionDlg.h"

#include "CopyDatabase.h"
#include "DbError.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "HelpMenuUnit.h"
#include "IniFile.h"
#include "SqlHelpUnit.h"
#include "StringUtils.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
enum { kEngineSQLite = 0, kEnginePostgreSQL = 1 };
enum { kAuthOperatingSystem = 0, kAuthServer = 1 };
const QString kNotConnected = QStringLiteral("Not connected to a database server");
// The local server's socket folder on Debian, for a new link without a last used server.
const QString kLocalServer = QStringLiteral("/var/run/postgresql");

QString SettingsFile()
{
    return GlobalData ? GlobalData->UserIniFile() : QString();
}

// A hourglass cursor while a connection is tried.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLineEdit *Edit(const char *aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(aName));
    return edit;
}

QPushButton *Button(const QString &aCaption, const char *aName)
{
    auto *button = new QPushButton(aCaption);
    button->setObjectName(QLatin1String(aName));
    button->setAutoDefault(false);
    return button;
}
} // namespace

TSQL_ConnectionDialog::TSQL_ConnectionDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("SQL_ConnectionDialog"));
    Pages = new QStackedWidget;
    Pages->addWidget(BuildServerPage());
    Pages->addWidget(BuildProjectPage());
    BuildFrame();
    ConnectButtons();
    ConnectFieldChanges();
}

// Page 1: where the database is.
QWidget *TSQL_ConnectionDialog::BuildServerPage()
{
    auto *serverGroup = new QGroupBox(QStringLiteral("Database server"));
    cbEngine = new QComboBox;
    cbEngine->setObjectName(QStringLiteral("cbEngine"));
    cbEngine->addItems({QStringLiteral("SQLite file"), QStringLiteral("PostgreSQL server")});
    edFile = Edit("edFile");
    btnBrowse = Button(QStringLiteral("Browse..."), "btnBrowse");
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btnBrowse);
    edServer = Edit("edServer");
    edPort = Edit("edPort");
    edPort->setPlaceholderText(QString::number(TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL)));
    cbAuthentication = new QComboBox;
    cbAuthentication->addItems({QStringLiteral("Operating-system login"), QStringLiteral("Server login")});
    edUserName = Edit("edUserName");
    edPassword = Edit("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    cbIPVersion = new QComboBox;
    cbIPVersion->addItems({QStringLiteral("IPv4"), QStringLiteral("IPv6")});
    chkEncrypt = new QCheckBox(QStringLiteral("Encrypt connection"));
    chkTrustServerCertificate = new QCheckBox(QStringLiteral("Trust Server Certificate"));
    btnConnect = Button(QStringLiteral("Test Connection"), "btnConnect");
    brnManua = Button(QStringLiteral("See Manual"), "brnManua");
    brnManua->setEnabled(GlobalData && THelpMenu::HelpFileExists(hft_ManualSql, GlobalData->SysDir));
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(btnConnect, 1);
    testRow->addWidget(brnManua);
    auto *serverForm = new QFormLayout(serverGroup);
    serverForm->addRow(QStringLiteral("Database"), cbEngine);
    serverForm->addRow(QStringLiteral("Project file"), fileRow);
    serverForm->addRow(QStringLiteral("Server"), edServer);
    serverForm->addRow(QStringLiteral("Port"), edPort);
    serverForm->addRow(QStringLiteral("Authentication"), cbAuthentication);
    serverForm->addRow(QStringLiteral("Username"), edUserName);
    serverForm->addRow(QStringLiteral("Password"), edPassword);
    serverForm->addRow(QStringLiteral("IP version"), cbIPVersion);
    serverForm->addRow(QString(), chkEncrypt);
    serverForm->addRow(QString(), chkTrustServerCertificate);
    serverForm->addRow(QString(), testRow);
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(serverGroup);
    return page;
}

// Page 2: which database, and new projects.
QWidget *TSQL_ConnectionDialog::BuildProjectPage()
{
    auto *projectGroup = new QGroupBox(QStringLiteral("Connect to Project on the server"));
    projectGroup->setToolTip(QStringLiteral("Connect to the server to choose a database"));
    lblDatabases = new QLabel(QStringLiteral("Database Name on the server"));
    cbDatabases = new QComboBox;
    cbDatabases->setObjectName(QStringLiteral("cbDatabases"));
    edName = Edit("edName");
    btnOk = Button(QStringLiteral("Save project link"), "btnOk");
    auto *projectForm = new QFormLayout(projectGroup);
    projectForm->addRow(lblDatabases, cbDatabases);
    projectForm->addRow(QStringLiteral("Project Name"), edName);
    projectForm->addRow(QString(), btnOk);
    gbCreateProject = new QGroupBox(QStringLiteral("Create New Project"));
    edNewDatabaseName = Edit("edNewDatabaseName");
    edNewProjectName = Edit("edNewProjectName");
    btnCreateEmpty = Button(QStringLiteral("Create Empty Project"), "btnCreateEmpty");
    btnCreateDemo = Button(QStringLiteral("Create Demo Project"), "btnCreateDemo");
    auto *createButtons = new QHBoxLayout;
    createButtons->addWidget(btnCreateEmpty);
    createButtons->addWidget(btnCreateDemo);
    auto *createForm = new QFormLayout(gbCreateProject);
    lblNewDatabaseName = new QLabel(QStringLiteral("Database Name for the server"));
    createForm->addRow(lblNewDatabaseName, edNewDatabaseName);
    createForm->addRow(QStringLiteral("Project Name"), edNewProjectName);
    createForm->addRow(QString(), createButtons);
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(projectGroup);
    pageLayout->addWidget(gbCreateProject);
    return page;
}

// The pages above the connection state and the moving buttons.
void TSQL_ConnectionDialog::BuildFrame()
{
    lblDatabaseConnected = new QLabel(kNotConnected);
    lblDatabaseConnected->setObjectName(QStringLiteral("lblDatabaseConnected"));
    btnClose = Button(QStringLiteral("Close"), "btnClose");
    btnNext = Button(QStringLiteral("Next  >"), "btnNext");
    btnBack = Button(QStringLiteral("<  Back"), "btnBack");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblDatabaseConnected, 1);
    bottom->addWidget(btnBack);
    bottom->addWidget(btnNext);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(bottom);
    setMinimumWidth(480);
}

void TSQL_ConnectionDialog::ConnectButtons()
{
    const auto guarded = [this](auto aWork) {
        return [this, aWork] {
            try {
                aWork();
            } catch (const std::exception &error) {
                ErrorDlg(QString::fromUtf8(error.what()));
            }
        };
    };
    connect(btnConnect, &QPushButton::clicked, this, guarded([this] { ConnectClick(true); }));
    connect(btnNext, &QPushButton::clicked, this, guarded([this] { NextClick(); }));
    connect(btnBack, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(btnOk, &QPushButton::clicked, this, guarded([this] { SaveClick(); }));
    connect(btnCreateEmpty, &QPushButton::clicked, this, guarded([this] { CreateClick(false); }));
    connect(btnCreateDemo, &QPushButton::clicked, this, guarded([this] { CreateClick(true); }));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(brnManua, &QPushButton::clicked, this, [] {
        if (GlobalData)
            THelpMenu::OpenManualSQLServerInst(GlobalData->SysDir);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Project file"), edFile->text(),
                                                          QStringLiteral("Quillon projects (*.qvx *.QVX);;All files (*)"));
        if (!file.isEmpty())
            edFile->setText(file);
    });
}

// Any change to where the database is ends the test connection.
void TSQL_ConnectionDialog::ConnectFieldChanges()
{
    for (QLineEdit *edit : {edFile, edServer, edPort, edUserName, edPassword})
        connect(edit, &QLineEdit::textEdited, this, [this] { CloseConnection(); });
    for (QComboBox *box : {cbIPVersion})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { CloseConnection(); });
    connect(chkTrustServerCertificate, &QCheckBox::toggled, this, [this] { CloseConnection(); });
    for (QComboBox *box : {cbEngine, cbAuthentication})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            CloseConnection();
            ApplyEnabling();
        });
    connect(chkEncrypt, &QCheckBox::toggled, this, [this] {
        CloseConnection();
        ApplyEnabling();
    });
}

TSQL_ConnectionDialog::~TSQL_ConnectionDialog() = default;

bool TSQL_ConnectionDialog::IsSQLite() const
{
    return cbEngine->currentIndex() == kEngineSQLite;
}

bool TSQL_ConnectionDialog::Connected() const
{
    return FMSConn && FMSConn->Connected();
}

void TSQL_ConnectionDialog::Prepare(const TDBSQLConnection &aLink, int aMode)
{
    FMode = aMode;
    FDBConnection = aLink;
    setWindowTitle(aMode == 1 ? QStringLiteral("Create new Connection")
                              : QStringLiteral("Edit ") + aLink.name() + QStringLiteral(" Connection"));
    const QSignalBlocker engineBlock(cbEngine);
    // A new link starts as a project file; an old SQL Server link is closest to a server.
    const bool sqlite = aLink.engine() == TLinkEngine::SQLite || (aMode == 1 && aLink.engine() == TLinkEngine::SqlServer);
    cbEngine->setCurrentIndex(sqlite ? kEngineSQLite : kEnginePostgreSQL);
    edName->setText(aLink.name());
    edFile->setText(aLink.engine() == TLinkEngine::SQLite ? aLink.Database() : QString());
    edServer->setText(aLink.engine() == TLinkEngine::SQLite ? QString() : aLink.Server());
    const bool defaultPort = aLink.engine() != TLinkEngine::PostgreSQL ||
                             aLink.Port() == TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL);
    edPort->setText(defaultPort ? QString() : QString::number(aLink.Port()));
    cbAuthentication->setCurrentIndex(aLink.UseWindowsAuth() ? kAuthOperatingSystem : kAuthServer);
    edUserName->setText(aLink.UserName());
    edPassword->setText(aLink.Password());
    cbIPVersion->setCurrentIndex(aLink.UseIPv6() ? 1 : 0);
    chkEncrypt->setChecked(aLink.Encrypt());
    chkTrustServerCertificate->setChecked(aLink.TrustServerCertificate());
    FActiveDatabase = aLink.Database();
    if (aMode == 1 && TrimText(edServer->text()).isEmpty()) {
        const QString last = TIniFile(SettingsFile()).readString(QStringLiteral("DATABASE"), QStringLiteral("LastUsedServer"),
                                                                QString());
        edServer->setText(last.isEmpty() ? kLocalServer : last);
    }
    gbCreateProject->setVisible(aMode == 1);
    CloseConnection();
    ApplyEnabling();
    ShowPage(0);
}

bool TSQL_ConnectionDialog::Execute(const TDBSQLConnection &aLink, int aMode)
{
    Prepare(aLink, aMode);
    return exec() == QDialog::Accepted;
}

void TSQL_ConnectionDialog::ApplyEnabling()
{
    const bool sqlite = IsSQLite();
    for (QWidget *w : {static_cast<QWidget *>(edFile), static_cast<QWidget *>(btnBrowse)})
        w->setEnabled(sqlite);
    for (QWidget *w : {static_cast<QWidget *>(edServer), static_cast<QWidget *>(edPort),
                       static_cast<QWidget *>(cbAuthentication), static_cast<QWidget *>(cbIPVersion),
                       static_cast<QWidget *>(chkEncrypt)})
        w->setEnabled(!sqlite);
    const bool serverLogin = !sqlite && cbAuthentication->currentIndex() == kAuthServer;
    edUserName->setEnabled(serverLogin);
    edPassword->setEnabled(serverLogin);
    chkTrustServerCertificate->setEnabled(!sqlite && chkEncrypt->isChecked());
    lblDatabases->setText(sqlite ? QStringLiteral("Project file") : QStringLiteral("Database Name on the server"));
    lblNewDatabaseName->setText(sqlite ? QStringLiteral("File name of the new project") : QStringLiteral("Database Name for the server"));
}

void TSQL_ConnectionDialog::CloseConnection()
{
    FMSConn.reset();
    lblDatabaseConnected->setText(kNotConnected);
}

void TSQL_ConnectionDialog::ShowPage(int aPage)
{
    Pages->setCurrentIndex(aPage);
    btnBack->setVisible(aPage > 0);
    btnNext->setVisible(aPage < Pages->count() - 1);
}

std::optional<int> TSQL_ConnectionDialog::PortOf(const QString &aText, int aDefault)
{
    const QString text = TrimText(aText);
    if (text.isEmpty())
        return aDefault;
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || QString::number(port) != text || port < 0 || port > 65535)
        return std::nullopt;
    return port;
}

QStringList TSQL_ConnectionDialog::LinkNameErrors(const QString &aName)
{
    if (TrimText(aName).isEmpty())
        return {QStringLiteral("Link Name is required!")};
    if (!TDBSQLConnectionList::IsUsableName(aName))
        return {QStringLiteral("A Link Name can not hold \"=\" nor begin with \"[\" or \";\"")};
    return {};
}

QStringList TSQL_ConnectionDialog::CheckServerFields() const
{
    QStringList errors;
    if (IsSQLite()) {
        if (TrimText(edFile->text()).isEmpty())
            errors << QStringLiteral("Project file is required!");
    } else {
        if (!PortOf(edPort->text(), TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL)))
            errors << QStringLiteral("Port value is not in range 0..65535");
        if (TrimText(edServer->text()).isEmpty())
            errors << QStringLiteral("Server is required!");
    }
    return errors + LinkNameErrors(edName->text());
}

TDBSQLConnection TSQL_ConnectionDialog::LinkFromFields() const
{
    TDBSQLConnection link = FDBConnection;
    if (IsSQLite()) {
        link.setProvider(TDBSQLConnection::kSQLite);
        link.setDatabase(TrimText(edFile->text()));
        link.setServer(QString());
        return link;
    }
    link.setProvider(TDBSQLConnection::kPostgreSQL);
    link.setServer(TrimText(edServer->text()));
    link.setPort(PortOf(edPort->text(), TDBSQLConnection::defaultPort(TLinkEngine::PostgreSQL)).value_or(5432));
    const bool serverLogin = cbAuthentication->currentIndex() == kAuthServer;
    link.setUseWindowsAuth(!serverLogin);
    link.setUserName(serverLogin ? edUserName->text() : QString());
    link.setPassword(serverLogin ? edPassword->text() : QString());
    link.setUseIPv6(cbIPVersion->currentIndex() == 1);
    link.setEncrypt(chkEncrypt->isChecked());
    link.setTrustServerCertificate(chkTrustServerCertificate->isChecked());
    link.setDatabase(QStringLiteral("postgres"));
    return link;
}

bool TSQL_ConnectionDialog::ConnectClick(bool aTellSuccess)
{
    lblDatabaseConnected->setText(kNotConnected);
    const QStringList errors = CheckServerFields();
    if (!errors.isEmpty()) {
        ErrorDlg(QStringLiteral("Error:\n") + errors.join(QLatin1Char('\n')));
        return false;
    }
    CloseConnection();
    cbDatabases->clear();
    lblDatabases->setEnabled(false);
    btnOk->setEnabled(false);
    const TDBSQLConnection link = LinkFromFields();
    try {
        const TWaitCursor wait;
        auto connection = std::make_unique<TDbObj>();
        connection->DbConnect(link);
        QStringList databases;
        if (IsSQLite())
            databases << link.Database();
        else
            databases = TDatabaseReplicator::ServerDatabases(link);
        FMSConn = std::move(connection);
        cbDatabases->addItems(databases);
        for (int i = 0; i < databases.size(); ++i)
            if (TrimText(databases[i]) == TrimText(FActiveDatabase))
                cbDatabases->setCurrentIndex(i);
    } catch (const TDbError &error) {
        QString message = QStringLiteral("Test connection failed!\n\n") + error.message();
        if (!IsSQLite() && !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            message += QStringLiteral("\nThe error could be because the PostgreSQL driver of Qt is not installed\n"
                                      "Please make sure the package libqt6sql6-psql is installed");
        ErrorDlg(message);
        return false;
    }
    lblDatabases->setEnabled(true);
    btnOk->setEnabled(true);
    btnCreateEmpty->setEnabled(true);
    btnCreateDemo->setEnabled(true);
    // The working link takes the place; the database is chosen on the next page.
    const QString database = FDBConnection.Database();
    FDBConnection = link;
    FDBConnection.setDatabase(database);
    const QString where = IsSQLite() ? QFileInfo(link.Database()).absolutePath() : link.Server();
    lblDatabaseConnected->setText(QStringLiteral("Connected to a database server @ ") + where);
    if (aTellSuccess)
        InfoDlg(IsSQLite() ? QStringLiteral("The project file was opened successfully")
                           : QStringLiteral("Connected successfully to the database server"));
    return true;
}

bool TSQL_ConnectionDialog::WillCreateSQLiteFile() const
{
    const QString file = TrimText(edFile->text());
    return FMode == 1 && IsSQLite() && (file.isEmpty() || QFileInfo(file).isDir());
}

void TSQL_ConnectionDialog::NextClick()
{
    // A new project file needs no existing one: the next page makes it.
    if (WillCreateSQLiteFile()) {
        CloseConnection();
        cbDatabases->clear();
        btnOk->setEnabled(false);
        btnCreateEmpty->setEnabled(true);
        btnCreateDemo->setEnabled(true);
        ShowPage(Pages->currentIndex() + 1);
        return;
    }
    if (Connected() || ConnectClick(false))
        ShowPage(Pages->currentIndex() + 1);
}

void TSQL_ConnectionDialog::BackClick()
{
    ShowPage(qMax(0, Pages->currentIndex() - 1));
}

bool TSQL_ConnectionDialog::IsProjectDatabase(const QString &aDatabase, QString &aError) const
{
    TDBSQLConnection link = FDBConnection;
    link.setDatabase(aDatabase);
    try {
        TDbObj project;
        project.DbConnect(link);
        const QStringList tables = project.SDACCon().tables(QSql::AllTables);
        return tables.contains(QStringLiteral("QVX_CABLE_ROUTE"), Qt::CaseInsensitive);
    } catch (const TDbError &error) {
        aError = error.message();
        return false;
    }
}

void TSQL_ConnectionDialog::SaveClick()
{
    if (cbDatabases->currentIndex() < 0) {
        InfoDlg(QStringLiteral("Please choose a database to connect to"));
        cbDatabases->setFocus();
        return;
    }
    if (TrimText(edName->text()).isEmpty()) {
        InfoDlg(QStringLiteral("Please enter a Link Name"));
        edName->setFocus();
        return;
    }
    if (const QStringList errors = LinkNameErrors(edName->text()); !errors.isEmpty()) {
        ErrorDlg(QStringLiteral("Error:\n") + errors.join(QLatin1Char('\n')));
        edName->setFocus();
        return;
    }
    const QString database = cbDatabases->currentText();
    QString error;
    if (!IsProjectDatabase(database, error)) {
        InfoDlg(QStringLiteral("The chosen database: ") + database + QStringLiteral("\ndoes not seem to be a Quillon database")
                + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
        return;
    }
    FDBConnection.setName(TrimText(edName->text()));
    FDBConnection.setDatabase(database);
    accept();
}

QString TSQL_ConnectionDialog::NewSQLiteFile(const QString &aName, QString &aError) const
{
    if (aName.contains(QLatin1Char('/')) || aName.contains(QChar(0)) || aName == QLatin1String(".") ||
        aName == QLatin1String("..")) {
        aError = QStringLiteral("A database name can not hold \"/\" and can not be \".\" or \"..\".");
        return {};
    }
    const QString file = TrimText(edFile->text());
    const QString folder = file.isEmpty()         ? (GlobalData ? GlobalData->HomeDir : QDir::homePath())
                           : QFileInfo(file).isDir() ? QFileInfo(file).absoluteFilePath()
                                                     : QFileInfo(file).absolutePath();
    QString fileName = aName;
    if (!fileName.endsWith(QStringLiteral(".qvx"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".qvx");
    return QDir(folder).filePath(fileName);
}

void TSQL_ConnectionDialog::CreateClick(bool aDemo)
{
    if (FMode != 1)
        return;
    const QString name = TrimText(edNewDatabaseName->text());
    if (name.isEmpty()) {
        InfoDlg(QStringLiteral("Please enter a database name"));
        edNewDatabaseName->setFocus();
        return;
    }
    if (!IsSQLite() && !Connected() && !ConnectClick(false))
        return;
    TDBSQLConnection target = IsSQLite() ? LinkFromFields() : FDBConnection;
    if (IsSQLite()) {
        QString error;
        const QString file = NewSQLiteFile(name, error);
        if (file.isEmpty()) {
            InfoDlg(error);
            return;
        }
        target.setDatabase(file);
    } else {
        target.setDatabase(name);
    }
    const bool exists = IsSQLite() ? TDatabaseReplicator::DatabaseExists(target)
                                   : [&] {
                                         for (int i = 0; i < cbDatabases->count(); ++i)
                                             if (cbDatabases->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
                                                 return true;
                                         return TDatabaseReplicator::DatabaseExists(target);
                                     }();
    if (exists) {
        InfoDlg(QStringLiteral("Cannot create new database\nA database with the name: ") + name +
                QStringLiteral(" already exists on the server"));
        edNewDatabaseName->setFocus();
        return;
    }
    // Every field is checked before anything is made: a link that cannot be saved would leave
    // its new database behind.
    if (const QStringList errors = LinkNameErrors(edNewProjectName->text()); !errors.isEmpty()) {
        ErrorDlg(QStringLiteral("Error:\n") + errors.join(QLatin1Char('\n')));
        edNewProjectName->setFocus();
        return;
    }
    const QString script = aDemo ? TdbCreator::DemoScript : TdbCreator::EmptyScript;
    bool created = false;
    {
        const TWaitCursor wait;
        // Made at the current version: its first logon has nothing to upgrade.
        if (IsSQLite())
            created = TdbCreator::CreateSQLiteProject(target.Database(), script);
        else if (Connected())
            created = TdbCreator::CreatePostgresProject(FMSConn->SDACCon(), name, script);
    }
    if (!created)
        return; // the creator has said why
    FCreated = true;
    FDBConnection = target;
    FDBConnection.setName(TrimText(edNewProjectName->text()));
    accept();
}

void TSQL_ConnectionDialog::done(int aResult)
{
    if (!SettingsFile().isEmpty() && !IsSQLite())
        TIniFile(SettingsFile()).writeString(QStringLiteral("DATABASE"), QStringLiteral("LastUsedServer"),
                                             TrimText(edServer->text()));
    FMSConn.reset();
    QDialog::done(aResult);
}

bool EditConnectionDef(TDBSQLConnection &aLink, int aMode, QWidget *aOwner)
{
    TSQL_ConnectionDialog dialog(aOwner);
    if (!dialog.Execute(aLink, aMode))
        return false;
    aLink.Assign(dialog.DBConnection());
    return true;
}

bool EditConnection(TDBSQLConnection &aLink, QWidget *aOwner)
{
    return EditConnectionDef(aLink, 0, aOwner);
}

bool NewConnection(TDBSQLConnection &aLink, QWidget *aOwner)
{
    return EditConnectionDef(aLink, 1, aOwner);
}
