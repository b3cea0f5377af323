#pragma once
// Copy Project: the open project copied into a new project database and registered as a new
// project link. The new database is beside the open one (a new file in the same folder, or a
// new database on the same server), or in the other engine: a file in a chosen folder, or a
// database on a chosen server.
#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class TDBSQLConnection;

class TfrmCopyProject : public QDialog
{
    Q_OBJECT
public:
    enum TEngine { SQLiteFile = 0, PostgreSQLServer = 1 };

    explicit TfrmCopyProject(QWidget *aParent = nullptr);

    QLineEdit *edNewProjectName = nullptr;
    QComboBox *cbEngine = nullptr;
    QLineEdit *edNewDBName = nullptr;
    // The folder of a new file when the open project is on a server.
    QLineEdit *edFolder = nullptr;
    // The server of a new database when the open project is a file.
    QLineEdit *edServer = nullptr;
    QLineEdit *edPort = nullptr;
    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QPushButton *Button2 = nullptr; // "Copy Project"
    QPushButton *Button1 = nullptr; // "Close"

    void Button2Click();

    // The link of the new database: the open project's link with another database. False (and
    // aError) when the name cannot be a database there.
    static bool TargetLink(const TDBSQLConnection &aOpenLink, const QString &aDbName, TDBSQLConnection &aTarget,
                           QString &aError);

private:
    bool SourceIsSQLite() const;
    bool OtherEngine() const;
    void ShowEngineFields();
    void PrefillOtherEngine();
    // The new database's link from the fields; false (and aError) when they do not name one.
    bool TargetFromFields(const TDBSQLConnection &aOpenLink, const QString &aDbName, TDBSQLConnection &aTarget,
                          QString &aError) const;

    QFormLayout *FForm = nullptr;
};

// File > Copy current database.
void ShowCopyProjectDialog();
