#include "SettingsDlg.h"

#include "AccessRights.h"
#include "CopyDatabase.h"
#include "DbLanguages.h"
#include "EditTranslationsDlg.h"
#include "GlobalData.h"
#include "KeyState.h"
#include "LanguagesDlg.h"
#include "ProgramLauncher.h"
#include "ReportedCall.h"
#include "SQL_ConnectionDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "WebUpdateModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The pages of each dialog type, in the order of the page buttons.
QList<TSettingsDialog::TPage> PagesOfType(int aDialogType)
{
    using P = TSettingsDialog;
    switch (aDialogType) {
    case 0: return {P::pgSystem, P::pgProjects, P::pgFilePaths, P::pgProjectSettings, P::pgLanguage};
    case 1: return {P::pgProjectSettings};
    case 3: return {P::pgSystem};
    case 4: return {P::pgFilePaths};
    case 5: return {P::pgProjects};
    case 6: return {P::pgLanguage};
    default: return {};
    }
}

QString PageCaption(TSettingsDialog::TPage aPage)
{
    switch (aPage) {
    case TSettingsDialog::pgSystem: return TranslateText(QStringLiteral("System settings"));
    case TSettingsDialog::pgProjects: return TranslateText(QStringLiteral("Project list"));
    case TSettingsDialog::pgFilePaths: return TranslateText(QStringLiteral("File paths"));
    case TSettingsDialog::pgProjectSettings: return TranslateText(QStringLiteral("Project settings"));
    case TSettingsDialog::pgLanguage: return TranslateText(QStringLiteral("Language"));
    }
    return QString();
}

QLineEdit *ReadOnlyBox(const QString &aText = QString())
{
    auto *box = new QLineEdit(aText);
    box->setReadOnly(true);
    return box;
}

// A read-only box with a "..." button beside it.
QWidget *BoxWithButton(QLineEdit *aBox, const std::function<void()> &aClick)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aBox, 1);
    auto *button = new QPushButton(QStringLiteral("..."));
    button->setFixedWidth(32);
    QObject::connect(button, &QPushButton::clicked, aBox, aClick);
    layout->addWidget(button);
    return row;
}

void OpenFolder(const QString &aFolder)
{
    const QString failure = ShellOpen(QString(), aFolder);
    if (!failure.isEmpty())
        ErrorDlg(failure);
}
} // namespace

TSettingsDialog::TSettingsDialog(int aDialogType, TSettingsDialogHooks aHooks, QWidget *aParent)
    : QDialog(aParent), Fdialogtype(aDialogType), FHooks(std::move(aHooks))
{
    setWindowTitle(TranslateText(QStringLiteral("Settings")));
    PageButtons = new QListWidget;
    PageButtons->setFixedWidth(150);
    PageButtons->setStyleSheet(QStringLiteral(
        "QListWidget::item { padding: 8px; }"
        "QListWidget::item:selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 palette(highlight), stop:1 palette(base)); color: palette(highlighted-text); }"
        "QListWidget::item:hover:!selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 palette(midlight), stop:1 palette(base)); }"));
    Pages = new QStackedWidget;
    connect(PageButtons, &QListWidget::currentRowChanged, Pages, &QStackedWidget::setCurrentIndex);
    for (TPage page : PagesOfType(aDialogType))
        AddPage(page);
    PageButtons->setCurrentRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunReported([this] { ApplyAndAccept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { RunReported([this] { CancelClick(); }); });
    auto *body = new QHBoxLayout;
    body->addWidget(PageButtons);
    body->addWidget(Pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(720, 480);
}

void TSettingsDialog::AddPage(TPage aPage)
{
    QWidget *widget = nullptr;
    switch (aPage) {
    case pgSystem: widget = CreateSystemPage(); FSystemPageInitialized = true; break;
    case pgProjects: widget = CreateProjectsPage(); break;
    case pgFilePaths: widget = CreateFilePathsPage(); FReportPageInitialized = true; break;
    case pgProjectSettings: widget = CreateProjectSettingsPage(); FProjectSettingsPageInitialized = true; break;
    case pgLanguage: widget = CreateLanguagePage(); FLanguagePageInitialized = true; break;
    }
    if (aPage == pgProjects)
        FDatabasePageInitialized = true;
    PageButtons->addItem(PageCaption(aPage));
    Pages->addWidget(widget);
}

QWidget *TSettingsDialog::CreateSystemPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout;
    const TGlobalData &g = *GlobalData;
    edSysDir = ReadOnlyBox(g.SysDir);
    edHomeDir = ReadOnlyBox(g.HomeDir);
    edIniFile = ReadOnlyBox(g.UserIniFile());
    edDbIniFile = ReadOnlyBox(g.DbIniFile());
    form->addRow(TranslateText(QStringLiteral("System home")), BoxWithButton(edSysDir, [this] { OpenFolder(edSysDir->text()); }));
    form->addRow(TranslateText(QStringLiteral("Client home")), BoxWithButton(edHomeDir, [this] { OpenFolder(edHomeDir->text()); }));
    form->addRow(TranslateText(QStringLiteral("Ini. file")), edIniFile);
    form->addRow(TranslateText(QStringLiteral("Database file")), edDbIniFile);

    auto *group = new QGroupBox(TranslateText(QStringLiteral("Automatic check for:")));
    auto *groupLayout = new QVBoxLayout(group);
    cbCheckUpdates = new QCheckBox(TranslateText(QStringLiteral("Software updates")));
    cbCheckUpdates->setChecked(g.WupCheckUpdates());
    cbCheckNews = new QCheckBox(TranslateText(QStringLiteral("Quillon news")));
    cbCheckNews->setChecked(g.WupCheckNews());
    groupLayout->addWidget(cbCheckUpdates);
    groupLayout->addWidget(cbCheckNews);
    btnCheckNow = new QPushButton(TranslateText(QStringLiteral("Check Now")));
    btnShowNews = new QPushButton(TranslateText(QStringLiteral("Show news")));
    connect(btnCheckNow, &QPushButton::clicked, this, [this] { RunReported([this] { CheckNowClick(); }); });
    connect(btnShowNews, &QPushButton::clicked, this, [this] { RunReported([this] { ShowNewsClick(); }); });
    btnCheckNow->setEnabled(FHooks.Wup != nullptr);
    btnShowNews->setEnabled(FHooks.Wup != nullptr);
    auto *checkButtons = new QHBoxLayout;
    checkButtons->addWidget(btnCheckNow);
    checkButtons->addWidget(btnShowNews);
    checkButtons->addStretch();
    groupLayout->addLayout(checkButtons);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

void TSettingsDialog::CheckNowClick()
{
    if (IsCtrlDown() && IsAltDown())
        FHooks.Wup->WebUpdate->ProxyConfig();
    else
        FHooks.Wup->CheckUpdate(true);
}

void TSettingsDialog::ShowNewsClick()
{
    if (!GlobalData->WupCheckNews())
        FHooks.Wup->CheckInfo(true);
    FHooks.Wup->ShowInfo(0);
}

QWidget *TSettingsDialog::CreateProjectsPage()
{
    auto *page = new QWidget;
    auto *tools = new QToolBar;
    tools->addAction(TranslateText(QStringLiteral("New")), this, [this] { RunReported([this] { NewLinkClick(); }); });
    tools->addAction(TranslateText(QStringLiteral("Edit")), this, [this] { RunReported([this] { EditLinkClick(); }); });
    tools->addAction(TranslateText(QStringLiteral("Delete")), this, [this] { RunReported([this] { DeleteLinkClick(); }); });
    tools->addAction(TranslateText(QStringLiteral("Logon")), this, [this] { RunReported([this] { LogonClick(); }); });
    gridLinks = new QTableWidget(0, 2);
    gridLinks->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Project Name")),
                                          TranslateText(QStringLiteral("Connection"))});
    gridLinks->horizontalHeader()->setStretchLastSection(true);
    gridLinks->setColumnWidth(0, 180);
    gridLinks->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLinks->verticalHeader()->hide();
    gridLinks->setWordWrap(false);
    connect(gridLinks, &QTableWidget::cellDoubleClicked, this, [this] { RunReported([this] { EditLinkClick(); }); });
    FillLinkGrid();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tools);
    layout->addWidget(gridLinks, 1);
    return page;
}

void TSettingsDialog::FillLinkGrid()
{
    const TDBSQLConnectionList &links = GlobalData->dbList;
    // At least one empty data row.
    gridLinks->setRowCount(std::max(1, links.count()));
    gridLinks->clearContents();
    for (int row = 0; row < links.count(); ++row) {
        gridLinks->setItem(row, 0, new QTableWidgetItem(links.at(row).name()));
        gridLinks->setItem(row, 1, new QTableWidgetItem(links.at(row).ToConnStr()));
    }
}

int TSettingsDialog::SelectedLink() const
{
    const int row = gridLinks->currentRow();
    return row >= 0 && row < GlobalData->dbList.count() && gridLinks->item(row, 0) ? row : -1;
}

void TSettingsDialog::NewLinkClick()
{
    TDBSQLConnection link;
    link.setName(QStringLiteral("New"));
    TSQL_ConnectionDialog dialog(this);
    if (!dialog.Execute(link, 1))
        return;
    auto added = std::make_unique<TDBSQLConnection>(dialog.DBConnection());
    TDBSQLConnectionList &links = GlobalData->dbList;
    added->setName(links.GetUniqName(added->name()));
    const QString name = added->name();
    const int index = links.add(std::move(added));
    try {
        GlobalData->SaveDbLinkList();
    } catch (const TDbError &error) {
        // A link that cannot be stored is no link: the list stays savable, and a project made
        // for it would be left without one.
        links.removeAt(index);
        if (dialog.CreatedProject())
            TDatabaseReplicator::DropDatabase(dialog.DBConnection());
        ErrorDlg(error.message() + (error.driverText().isEmpty() ? QString() : QStringLiteral("\n") + error.driverText()));
        return;
    }
    FDBLinkListChanged = true;
    FillLinkGrid();
    for (int row = 0; row < links.count(); ++row)
        if (links.at(row).name() == name)
            gridLinks->selectRow(row);
}

void TSettingsDialog::EditLinkClick()
{
    const int index = SelectedLink();
    if (index >= 0)
        EditLink(index);
}

void TSettingsDialog::EditLink(int aIndex)
{
    TDBSQLConnectionList &links = GlobalData->dbList;
    TSQL_ConnectionDialog dialog(this);
    if (!dialog.Execute(links.at(aIndex), 0))
        return;
    TDBSQLConnection edited = dialog.DBConnection();
    if (edited.name() != links.at(aIndex).name()) {
        // The link's own old name does not count as taken.
        TDBSQLConnectionList others;
        for (int i = 0; i < links.count(); ++i)
            if (i != aIndex)
                others.add(std::make_unique<TDBSQLConnection>(links.at(i)));
        edited.setName(others.GetUniqName(edited.name()));
    }
    links.at(aIndex).Assign(edited);
    FDBLinkListChanged = true;
    FillLinkGrid();
    gridLinks->selectRow(aIndex);
}

void TSettingsDialog::DeleteLinkClick()
{
    const int index = SelectedLink();
    if (index < 0)
        return;
    TDBSQLConnectionList &links = GlobalData->dbList;
    if (!ConfirmDlg(QStringLiteral("Remove database link : ") + links.at(index).name() + QStringLiteral(" ?")))
        return;
    links.removeAt(index);
    FDBLinkListChanged = true;
    FillLinkGrid();
}

void TSettingsDialog::LogonClick()
{
    const int index = SelectedLink();
    if (index < 0)
        return;
    // Unsaved edits of the list stay in memory for the logon, as on Cancel they are dropped.
    if (FHooks.TryLogon)
        FHooks.TryLogon(index);
    CancelClick();
}

QWidget *TSettingsDialog::CreateFilePathsPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    edLogo1 = ReadOnlyBox(GlobalData->Logo1);
    edLogo2 = ReadOnlyBox(GlobalData->Logo2);
    const auto choose = [this](QLineEdit *aBox) {
        const QString file = QFileDialog::getOpenFileName(this, QString(), aBox->text(),
                                                          QStringLiteral("BMP file (*.bmp *.BMP)"));
        if (!file.isEmpty())
            aBox->setText(file);
    };
    form->addRow(TranslateText(QStringLiteral("Logo front page")), BoxWithButton(edLogo1, [=] { choose(edLogo1); }));
    form->addRow(TranslateText(QStringLiteral("Logo page footer")), BoxWithButton(edLogo2, [=] { choose(edLogo2); }));
    return page;
}

QWidget *TSettingsDialog::CreateProjectSettingsPage()
{
    auto *page = new QWidget;
    edTemperature = new QLineEdit;
    edMaxNormalVd = new QLineEdit;
    edMaxStartVd = new QLineEdit;
    edCorrFactor = new QLineEdit;
    cbApplyToAllCables = new QCheckBox(TranslateText(QStringLiteral("Apply this to all existing cables")));
    auto *numbers = new QFormLayout;
    numbers->addRow(TranslateText(QStringLiteral("Temperature")) + QStringLiteral(" (°C)"), edTemperature);
    numbers->addRow(TranslateText(QStringLiteral("Normal")) + QStringLiteral(" (%)"), edMaxNormalVd);
    numbers->addRow(TranslateText(QStringLiteral("Start")) + QStringLiteral(" (%)"), edMaxStartVd);
    numbers->addRow(TranslateText(QStringLiteral("Standard current correction factor")), edCorrFactor);
    numbers->addRow(QString(), cbApplyToAllCables);

    auto *service = new QGroupBox(TranslateText(QStringLiteral("Quillon Service options")));
    cbServiceEditMode = new QCheckBox(TranslateText(QStringLiteral("Allow cable lengths/status changes")));
    (new QVBoxLayout(service))->addWidget(cbServiceEditMode);

    auto *cableway = new QGroupBox(TranslateText(QStringLiteral("Cableway")));
    cbAutomaticLength = new QCheckBox(TranslateText(QStringLiteral("Calculate length automatically")));
    edCablewayDistance = new QDoubleSpinBox;
    edCablewayDistance->setRange(-1000, 1000);
    edCablewayDistance->setDecimals(2);
    edCablewayDistance->setSingleStep(0.1);
    auto *cablewayLayout = new QFormLayout(cableway);
    cablewayLayout->addRow(cbAutomaticLength);
    cablewayLayout->addRow(TranslateText(QStringLiteral("Default cableway vertical distance")) + QStringLiteral(" (m)"),
                           edCablewayDistance);

    auto *naming = new QGroupBox(TranslateText(QStringLiteral("Connection naming")));
    cbConnectionNaming = new QCheckBox(TranslateText(QStringLiteral("Automatic connection naming using nodes")));
    edSeparator = new QLineEdit;
    cbSpaced = new QCheckBox(TranslateText(QStringLiteral("Spaced")));
    lblNamingExample = new QLabel;
    auto *namingLayout = new QFormLayout(naming);
    namingLayout->addRow(cbConnectionNaming);
    namingLayout->addRow(TranslateText(QStringLiteral("Separator")), edSeparator);
    namingLayout->addRow(cbSpaced);
    namingLayout->addRow(lblNamingExample);
    connect(edSeparator, &QLineEdit::textChanged, this, &TSettingsDialog::UpdateNamingExample);
    connect(cbSpaced, &QCheckBox::toggled, this, &TSettingsDialog::UpdateNamingExample);

    FShownProjectValues = TProjectSettings::FromGlobalData(*GlobalData);
    SetProjectValues(FShownProjectValues);
    FDBTemp = FShownProjectValues.Temperature;
    FDBMaxNormalVd = FShownProjectValues.MaxNormalVd;
    FDBMaxStartVd = FShownProjectValues.MaxStartVd;
    FDBStdCurrCorrFactor = FShownProjectValues.CorrectionFactor;

    const bool mayEdit = GlobalData->IsConnected() && HasTagAccess();
    for (QWidget *control : std::initializer_list<QWidget *>{
             edTemperature, edMaxNormalVd, edMaxStartVd, edCorrFactor, cbApplyToAllCables, cbAutomaticLength,
             edCablewayDistance, cbConnectionNaming, edSeparator, cbSpaced})
        control->setEnabled(mayEdit);
    cbServiceEditMode->setEnabled(GlobalData->IsConnected() && HasAdminAccess());

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(numbers);
    layout->addWidget(service);
    layout->addWidget(cableway);
    layout->addWidget(naming);
    layout->addStretch();
    return page;
}

void TSettingsDialog::SetProjectValues(const TProjectSettingsValues &aValues)
{
    edTemperature->setText(aValues.Temperature);
    edMaxNormalVd->setText(aValues.MaxNormalVd);
    edMaxStartVd->setText(aValues.MaxStartVd);
    edCorrFactor->setText(aValues.CorrectionFactor);
    cbApplyToAllCables->setChecked(aValues.ApplyFactorToAllCables);
    cbServiceEditMode->setChecked(aValues.ServiceEditMode);
    cbAutomaticLength->setChecked(aValues.AutomaticSegmentLength);
    edCablewayDistance->setValue(aValues.CablewayDistance);
    cbConnectionNaming->setChecked(aValues.ConnectionNaming);
    edSeparator->setText(aValues.Separator);
    cbSpaced->setChecked(aValues.Spaced);
    UpdateNamingExample();
}

TProjectSettingsValues TSettingsDialog::ProjectValues() const
{
    TProjectSettingsValues values;
    values.Temperature = edTemperature->text();
    values.MaxNormalVd = edMaxNormalVd->text();
    values.MaxStartVd = edMaxStartVd->text();
    values.CorrectionFactor = edCorrFactor->text();
    values.ApplyFactorToAllCables = cbApplyToAllCables->isChecked();
    values.ServiceEditMode = cbServiceEditMode->isChecked();
    values.AutomaticSegmentLength = cbAutomaticLength->isChecked();
    values.CablewayDistance = edCablewayDistance->value();
    values.ConnectionNaming = cbConnectionNaming->isChecked();
    values.Separator = edSeparator->text();
    values.Spaced = cbSpaced->isChecked();
    return values;
}

void TSettingsDialog::UpdateNamingExample()
{
    lblNamingExample->setText(TProjectSettings::NamingExample(edSeparator->text(), cbSpaced->isChecked()));
}

QWidget *TSettingsDialog::CreateLanguagePage()
{
    auto *page = new QWidget;
    auto *languageLabel = new QLabel(TranslateText(QStringLiteral("User interface language")));
    cbUILanguage = new QComboBox;
    btnEditLanguages = new QPushButton(TranslateText(QStringLiteral("Edit languages...")));
    btnEditLabels = new QPushButton(TranslateText(QStringLiteral("Edit label translations...")));
    btnEditDescriptions = new QPushButton(TranslateText(QStringLiteral("Edit description translations...")));
    btnEditUITexts = new QPushButton(TranslateText(QStringLiteral("Edit UI translations...")));
    // The screen language is not offered yet.
    languageLabel->hide();
    cbUILanguage->hide();
    btnEditUITexts->hide();
    const bool mayEdit = GlobalData->IsConnected() && HasNormalAccess();
    for (QPushButton *button : {btnEditLanguages, btnEditLabels, btnEditDescriptions, btnEditUITexts})
        button->setEnabled(mayEdit);
    connect(btnEditLanguages, &QPushButton::clicked, this, [this] { RunReported([this] { EditLanguagesClick(); }); });
    const std::pair<QPushButton *, TTranslationMode> editors[] = {
        {btnEditLabels, trLables}, {btnEditDescriptions, trDescr}, {btnEditUITexts, trUI}};
    for (const auto &[button, mode] : editors)
        connect(button, &QPushButton::clicked, this,
                [this, mode = mode] { RunReported([this, mode] { ShowEditTranslations(this, mode); }); });
    FillLanguageList();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(languageLabel);
    layout->addWidget(cbUILanguage);
    for (QPushButton *button : {btnEditLanguages, btnEditLabels, btnEditDescriptions, btnEditUITexts})
        layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

void TSettingsDialog::FillLanguageList()
{
    const int position = cbUILanguage->currentIndex();
    LoadLanguageList();
    cbUILanguage->clear();
    for (int i = 0; i < LanguageNames.size(); ++i)
        cbUILanguage->addItem(LanguageNames.at(i), LanguageSeqNos.value(i));
    int selected = GlobalData->UILanguage == 0 ? 0 : cbUILanguage->findData(GlobalData->UILanguage);
    if (position >= 0)
        selected = position < cbUILanguage->count() ? position : 0;
    cbUILanguage->setCurrentIndex(cbUILanguage->count() > 0 ? std::max(0, selected) : -1);
    FShownLanguageKey = cbUILanguage->currentData().toInt();
}

void TSettingsDialog::EditLanguagesClick()
{
    QStringList names;
    QList<int> keys;
    GlobalData->Db->Table<TDbLanguages>().LoadTable(names, keys);
    ShowLanguagesDialog(this, names, keys);
    FillLanguageList();
}

bool TSettingsDialog::ApplyAndAccept()
{
    TGlobalData &g = *GlobalData;
    if (FDBLinkListChanged) {
        g.SaveDbLinkList();
        FDBLinkListChanged = false;
    }
    if (FProjectSettingsPageInitialized && !TProjectSettings::Apply(g, FShownProjectValues, ProjectValues()))
        return false;
    if (FProjectSettingsPageInitialized)
        FShownProjectValues = ProjectValues();
    if (FLanguagePageInitialized && cbUILanguage->currentIndex() >= 0) {
        const int key = cbUILanguage->currentData().toInt();
        if (key != FShownLanguageKey && !TProjectSettings::ApplyUILanguage(g, key))
            return false;
        if (FHooks.SetText)
            FHooks.SetText();
    }
    if (FReportPageInitialized) {
        g.Logo1 = edLogo1->text();
        g.Logo2 = edLogo2->text();
    }
    if (FSystemPageInitialized
        && (cbCheckUpdates->isChecked() != g.WupCheckUpdates() || cbCheckNews->isChecked() != g.WupCheckNews())) {
        g.SetWupCheckUpdates(cbCheckUpdates->isChecked());
        g.SetWupCheckNews(cbCheckNews->isChecked());
        g.WriteIniFile();
    }
    accept();
    return true;
}

void TSettingsDialog::CancelClick()
{
    if (FDBLinkListChanged) {
        GlobalData->LoadDbLinkList();
        FDBLinkListChanged = false;
    }
    reject();
}

bool ShowSettingsDialog(int aDialogType, const TSettingsDialogHooks &aHooks, QWidget *aParent)
{
    TSettingsDialog dialog(aDialogType, aHooks, aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    GlobalData->WriteIniFile();
    return true;
}
