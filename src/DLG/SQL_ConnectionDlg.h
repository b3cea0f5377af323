#pragma once
// Edits one project link: where the project database lives (an SQLite file, or a database on a
// PostgreSQL server), tests the connection with a connection of its own, lists the server's
// databases, checks that the chosen one is a project, and for a new link can create an empty
// or a demonstration project. Nothing reaches the caller's link unless the dialog ends with OK.
#include "SQL_Connection.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TDbObj;

class TSQL_ConnectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSQL_ConnectionDialog(QWidget *aParent = nullptr);
    ~TSQL_ConnectionDialog() override;

    // Mode 0 edits a link, mode 1 makes a new one. True when the dialog closed with OK.
    bool Execute(const TDBSQLConnection &aLink, int aMode);
    // Fills the controls from aLink without showing the dialog (Execute does this first).
    void Prepare(const TDBSQLConnection &aLink, int aMode);
    const TDBSQLConnection &DBConnection() const { return FDBConnection; }
    int Mode() const { return FMode; }
    bool Connected() const;

    // Collected errors of the server fields and the link name, empty when they are fine.
    QStringList CheckServerFields() const;
    // What keeps aName from naming a link: empty, or not usable as its key in the link file.
    static QStringList LinkNameErrors(const QString &aName);
    // The dialog made a new project database (and closed with OK).
    bool CreatedProject() const { return FCreated; }
    // The port of the text: the engine's default when empty; nothing when it is not a port.
    static std::optional<int> PortOf(const QString &aText, int aDefault);

    bool ConnectClick(bool aTellSuccess);
    void NextClick();
    void BackClick();
    void SaveClick();
    void CreateClick(bool aDemo);

    QStackedWidget *Pages = nullptr;
    QLabel *lblDatabaseConnected = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnBack = nullptr;
    // Page 1
    QComboBox *cbEngine = nullptr;
    QLineEdit *edFile = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLineEdit *edServer = nullptr;
    QLineEdit *edPort = nullptr;
    QComboBox *cbAuthentication = nullptr;
    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QComboBox *cbIPVersion = nullptr;
    QCheckBox *chkEncrypt = nullptr;
    QCheckBox *chkTrustServerCertificate = nullptr;
    QPushButton *btnConnect = nullptr;
    QPushButton *brnManua = nullptr; // the database server installation manual
    // Page 2
    QLabel *lblDatabases = nullptr;
    QComboBox *cbDatabases = nullptr;
    QLineEdit *edName = nullptr;
    QPushButton *btnOk = nullptr;
    QGroupBox *gbCreateProject = nullptr;
    QLabel *lblNewDatabaseName = nullptr;
    QLineEdit *edNewDatabaseName = nullptr;
    QLineEdit *edNewProjectName = nullptr;
    QPushButton *btnCreateEmpty = nullptr;
    QPushButton *btnCreateDemo = nullptr;

protected:
    void done(int aResult) override;

private:
    QWidget *BuildServerPage();
    QWidget *BuildProjectPage();
    void BuildFrame();
    void ConnectButtons();
    void ConnectFieldChanges();
    bool IsSQLite() const;
    // A new link whose project file is still to be made (no file, or a folder, named).
    bool WillCreateSQLiteFile() const;
    TDBSQLConnection LinkFromFields() const;
    void ApplyEnabling();
    void CloseConnection();
    void ShowPage(int aPage);
    bool IsProjectDatabase(const QString &aDatabase, QString &aError) const;
    QString NewSQLiteFile(const QString &aName, QString &aError) const;

    TDBSQLConnection FDBConnection;
    std::unique_ptr<TDbObj> FMSConn;
    int FMode = 0;
    QString FActiveDatabase;
    bool FCreated = false;
};

// Edits aLink (mode 0) or fills a new one (mode 1); true, with aLink changed, on OK.
bool EditConnectionDef(TDBSQLConnection &aLink, int aMode, QWidget *aOwner = nullptr);
bool EditConnection(TDBSQLConnection &aLink, QWidget *aOwner = nullptr);
bool NewConnection(TDBSQLConnection &aLink, QWidget *aOwner = nullptr);
