#pragma once
// The settings dialog: the per-user settings of "Quillon.INI" (system page and file paths), the
// project links of "DbInit.INI" (projects page), the project settings in MESSAGE and the
// language page with its translation editors. Each dialog type shows a set of pages; only the
// pages that were filled are applied on OK.
#include "ProjectSettings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QComboBox;
class TWup;

// What the dialog needs of the main window.
struct TSettingsDialogHooks
{
    std::function<bool(int aDbIndex)> TryLogon;
    // The window's texts in the language just chosen.
    std::function<void()> SetText;
    TWup *Wup = nullptr;
};

class TSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum TPage { pgSystem, pgProjects, pgFilePaths, pgProjectSettings, pgLanguage };

    TSettingsDialog(int aDialogType, TSettingsDialogHooks aHooks, QWidget *aParent = nullptr);

    // The OK road; false (the dialog stays open) after a message.
    bool ApplyAndAccept();
    void CancelClick();

    // Projects page
    void NewLinkClick();
    void EditLinkClick();
    void DeleteLinkClick();
    void LogonClick();
    void FillLinkGrid();
    int SelectedLink() const;

    TProjectSettingsValues ProjectValues() const;
    void SetProjectValues(const TProjectSettingsValues &aValues);

    int Fdialogtype = 0;
    bool FDBLinkListChanged = false;
    bool FProjectSettingsPageInitialized = false;
    bool FSystemPageInitialized = false;
    bool FDatabasePageInitialized = false;
    bool FReportPageInitialized = false;
    bool FLanguagePageInitialized = false;
    QString FDBTemp;
    QString FDBMaxNormalVd;
    QString FDBMaxStartVd;
    QString FDBStdCurrCorrFactor;

    QListWidget *PageButtons = nullptr;
    QStackedWidget *Pages = nullptr;
    // System page
    QLineEdit *edSysDir = nullptr;
    QLineEdit *edHomeDir = nullptr;
    QLineEdit *edIniFile = nullptr;
    QLineEdit *edDbIniFile = nullptr;
    QCheckBox *cbCheckUpdates = nullptr;
    QCheckBox *cbCheckNews = nullptr;
    QPushButton *btnCheckNow = nullptr;
    QPushButton *btnShowNews = nullptr;
    // Projects page
    QTableWidget *gridLinks = nullptr;
    // File paths page
    QLineEdit *edLogo1 = nullptr;
    QLineEdit *edLogo2 = nullptr;
    // Project settings page
    QLineEdit *edTemperature = nullptr;
    QLineEdit *edMaxNormalVd = nullptr;
    QLineEdit *edMaxStartVd = nullptr;
    QLineEdit *edCorrFactor = nullptr;
    QCheckBox *cbApplyToAllCables = nullptr;
    QCheckBox *cbServiceEditMode = nullptr;
    QCheckBox *cbAutomaticLength = nullptr;
    QDoubleSpinBox *edCablewayDistance = nullptr;
    QCheckBox *cbConnectionNaming = nullptr;
    QLineEdit *edSeparator = nullptr;
    QCheckBox *cbSpaced = nullptr;
    QLabel *lblNamingExample = nullptr;
    // Language page
    QComboBox *cbUILanguage = nullptr;
    QPushButton *btnEditLanguages = nullptr;
    QPushButton *btnEditLabels = nullptr;
    QPushButton *btnEditDescriptions = nullptr;
    QPushButton *btnEditUITexts = nullptr;

private:
    void AddPage(TPage aPage);
    QWidget *CreateSystemPage();
    QWidget *CreateProjectsPage();
    QWidget *CreateFilePathsPage();
    QWidget *CreateProjectSettingsPage();
    QWidget *CreateLanguagePage();
    void FillLanguageList();
    void EditLanguagesClick();
    void UpdateNamingExample();
    void CheckNowClick();
    void ShowNewsClick();
    void EditLink(int aIndex);

    TSettingsDialogHooks FHooks;
    TProjectSettingsValues FShownProjectValues;
    int FShownLanguageKey = 0;
};

// Shows the dialog of aDialogType (0 all pages, 1 project settings, 3 system, 4 file paths,
// 5 projects, 6 language) modally; on OK "Quillon.INI" is written. True on OK.
bool ShowSettingsDialog(int aDialogType, const TSettingsDialogHooks &aHooks, QWidget *aParent = nullptr);
