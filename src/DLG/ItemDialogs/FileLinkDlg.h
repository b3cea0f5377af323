#pragma once
// The editor of one document link: a description and the path of the file, typed or browsed.
#include "DocumentPathMap.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

class TFileLinkDialog : public QDialog
{
    Q_OBJECT
public:
    TFileLinkDialog(const QString &aDesc, const QString &aPath, TDocumentPathMap aPathMap, QWidget *aParent = nullptr);

    // Checks description and path; closes with OK when the file is found.
    void OkClick();
    void BrowseClick();

    QLineEdit *DescEdit = nullptr;
    QLineEdit *PathEdit = nullptr;
    QToolButton *BrowseBtn = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    TDocumentPathMap FPathMap;
};

// True when the user confirmed; the file type comes back empty, the description and the path as
// entered, the switches kept for ".PRO" files and emptied for any other.
bool ShowFileLinkDialog(QString &aFileType, QString &aDesc, QString &aPath, QString &aParam);
