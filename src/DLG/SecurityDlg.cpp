#include "SecurityDlg.h"

#include "AccessRights.h"
#include "DbUserTable.h"
#include "GlobalData.h"
#include "NewPassWordDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const TDbUserTable &Users()
{
    return GlobalData->Db->Table<TDbUserTable>();
}

QString EntryText(const TDbUser &aUser)
{
    return aUser.GetUserId() + QStringLiteral(" (") + aUser.GetUserDesc() + QLatin1Char(')');
}

bool IsLoggedOnUser(const TDbUser &aUser)
{
    return GlobalData->User && GlobalData->User->GetUserId().compare(aUser.GetUserId(), Qt::CaseInsensitive) == 0;
}
} // namespace

const QStringList &TSecurityDialog::LevelCodes()
{
    static const QStringList codes{QStringLiteral("FA"), QStringLiteral("TA"), QStringLiteral("NA"), QString()};
    return codes;
}

int TSecurityDialog::LevelOf(const TDbUser &aUser)
{
    if (aUser.HasAdminAc())
        return 0;
    if (aUser.HasTagAc())
        return 1;
    return aUser.HasNormalAc() ? 2 : 3;
}

TSecurityDialog::TSecurityDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("SecurityDialog"));
    setWindowTitle(TranslateText(QStringLiteral("Users")));
    GroupBox = new QGroupBox(TranslateText(QStringLiteral("Security")));
    lblUsers = new QLabel(TranslateText(QStringLiteral("Users")));
    lvUsers = new QListWidget;
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    const auto button = [](const QString &aCaption, const char *aName) {
        auto *b = new QPushButton(aCaption);
        b->setObjectName(QLatin1String(aName));
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(TranslateText(QStringLiteral("Add")) + QStringLiteral("..."), "btnAdd");
    btnEdit = button(TranslateText(QStringLiteral("Edit")) + QStringLiteral("..."), "btnEdit");
    btnRemove = button(TranslateText(QStringLiteral("Remove")), "btnRemove");
    btnApply = button(TranslateText(QStringLiteral("Apply")), "btnApply");
    btnClose = button(TranslateText(QStringLiteral("Close")), "btnClose");
    gbPermissions = new QGroupBox;
    gbPermissions->setObjectName(QStringLiteral("gbPermissions"));
    gbPermissions->setAutoFillBackground(true);
    rgPermissions = new QButtonGroup(this);
    auto *levels = new QVBoxLayout(gbPermissions);
    const QStringList captions{QStringLiteral("Administrator"), QStringLiteral("Super user"), QStringLiteral("Normal user"),
                               QStringLiteral("Read-only user")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(TranslateText(captions[i]));
        rgPermissions->addButton(radio, i);
        levels->addWidget(radio);
    }
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {btnAdd, btnEdit, btnRemove})
        side->addWidget(b);
    side->addStretch();
    auto *grid = new QGridLayout(GroupBox);
    grid->addWidget(lblUsers, 0, 0);
    grid->addWidget(lvUsers, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(gbPermissions, 2, 0, 1, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnApply);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox);
    layout->addLayout(bottom);

    connect(btnAdd, &QPushButton::clicked, this, &TSecurityDialog::AddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TSecurityDialog::EditClick);
    connect(btnRemove, &QPushButton::clicked, this, &TSecurityDialog::RemoveClick);
    connect(btnApply, &QPushButton::clicked, this, &TSecurityDialog::ApplyClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvUsers, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(rgPermissions, &QButtonGroup::idClicked, this, [this] { btnApply->setEnabled(true); });
    setMinimumSize(420, 420);
    LoadUsers();
}

void TSecurityDialog::LoadUsers()
{
    FUsers.clear();
    Users().LoadTable(FUsers);
    FillList(QString());
    btnApply->setEnabled(false);
}

void TSecurityDialog::FillList(const QString &aSelectId)
{
    std::sort(FUsers.begin(), FUsers.end(), [](const auto &a, const auto &b) { return EntryText(*a) < EntryText(*b); });
    const QSignalBlocker blocker(lvUsers);
    lvUsers->clear();
    int select = 0;
    for (size_t i = 0; i < FUsers.size(); ++i) {
        lvUsers->addItem(EntryText(*FUsers[i]));
        if (FUsers[i]->GetUserId().compare(aSelectId, Qt::CaseInsensitive) == 0)
            select = int(i);
    }
    lvUsers->setCurrentRow(FUsers.empty() ? -1 : select);
    SelectionChanged();
}

TDbUser *TSecurityDialog::SelectedUser() const
{
    const int row = lvUsers->currentRow();
    return row >= 0 && row < int(FUsers.size()) ? FUsers[size_t(row)].get() : nullptr;
}

void TSecurityDialog::SelectUser(const QString &aUserId)
{
    for (size_t i = 0; i < FUsers.size(); ++i)
        if (FUsers[i]->GetUserId().compare(aUserId, Qt::CaseInsensitive) == 0)
            lvUsers->setCurrentRow(int(i));
}

void TSecurityDialog::SelectionChanged()
{
    const TDbUser *user = SelectedUser();
    btnEdit->setEnabled(user);
    btnRemove->setEnabled(user);
    const bool changeable = user && !IsLoggedOnUser(*user);
    gbPermissions->setEnabled(changeable);
    QPalette palette = gbPermissions->palette();
    palette.setColor(QPalette::Window, changeable ? QColor(Qt::white) : palette.color(QPalette::Button));
    gbPermissions->setPalette(palette);
    gbPermissions->setTitle(TranslateText(QStringLiteral("Permissions for")) +
                            (user ? QLatin1Char(' ') + user->GetUserId() : QString()));
    if (user)
        rgPermissions->button(LevelOf(*user))->setChecked(true);
    btnApply->setEnabled(false);
}

void TSecurityDialog::ApplyClick()
{
    TDbUser *user = SelectedUser();
    if (!user || IsLoggedOnUser(*user) || rgPermissions->checkedId() < 0)
        return;
    TDbUser changed = *user;
    changed.SetUserPermission(LevelCodes().at(rgPermissions->checkedId()));
    if (!Users().SaveUserDataToDatabase(changed))
        return;
    *user = changed;
    btnApply->setEnabled(false);
}

void TSecurityDialog::AddClick()
{
    QString userId, userDesc, password;
    if (!ShowNewPassWordDialog(userId, userDesc, password, false))
        return;
    auto user = std::make_unique<TDbUser>();
    user->SetUserData(userId, userDesc, password, QString());
    if (!Users().SaveUserDataToDatabase(*user))
        return;
    FUsers.push_back(std::move(user));
    FillList(userId);
}

void TSecurityDialog::EditClick()
{
    TDbUser *user = SelectedUser();
    if (!user)
        return;
    QString userId = user->GetUserId();
    QString userDesc = user->GetUserDesc();
    QString password;
    if (!ShowNewPassWordDialog(userId, userDesc, password, false))
        return;
    TDbUser changed = *user;
    if (password.isEmpty())
        changed.USER_DESC = userDesc; // the stored password stays
    else
        changed.SetUserData(user->GetUserId(), userDesc, password, user->GetUserPermission());
    if (!Users().SaveUserDataToDatabase(changed))
        return;
    *user = changed;
    FillList(userId);
}

void TSecurityDialog::RemoveClick()
{
    TDbUser *user = SelectedUser();
    if (!user)
        return;
    if (IsLoggedOnUser(*user)) {
        InfoDlg(TranslateText(QStringLiteral("You can not delete yourself as a user!")));
        return;
    }
    const QString question = TranslateText(QStringLiteral("Remove user")) + QStringLiteral(" \"") + user->GetUserId() +
                             QLatin1Char('(') + user->GetUserDesc() + QStringLiteral(")\" ?");
    if (!ConfirmDlg(question))
        return;
    if (Users().Delete(user->GetUserId()) != 0)
        return;
    FUsers.erase(FUsers.begin() + lvUsers->currentRow());
    FillList(QString());
}

void ShowSecurityDialog()
{
    if (!HasAdminAccess())
        return;
    TSecurityDialog dialog;
    dialog.exec();
}
