#pragma once
// Copy Project: the open project copied into a new database beside it (a new file in the same
// folder, or a new database on the same server) and registered as a new project link.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDBSQLConnection;

class TfrmCopyProject : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCopyProject(QWidget *aParent = nullptr);

    QLineEdit *edNewProjectName = nullptr;
    QLineEdit *edNewDBName = nullptr;
    QPushButton *Button2 = nullptr; // "Copy Project"
    QPushButton *Button1 = nullptr; // "Close"

    void Button2Click();

    // The link of the new database: the open project's link with another database. False (and
    // aError) when the name cannot be a database there.
    static bool TargetLink(const TDBSQLConnection &aOpenLink, const QString &aDbName, TDBSQLConnection &aTarget,
                           QString &aError);
};

// File > Copy current database.
void ShowCopyProjectDialog();
