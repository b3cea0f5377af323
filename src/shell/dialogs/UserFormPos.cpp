#include "UserFormPos.h"

#include "IniFile.h"

#include <QFileInfo>
#include <QWidget>

namespace {
constexpr int MissingMarker = -1000;
const QString TopKey = QStringLiteral("szTop");
const QString LeftKey = QStringLiteral("szLeft");
const QString WidthKey = QStringLiteral("szWidth");
const QString HeightKey = QStringLiteral("szHeight");

bool hasDialogBorder(const QWidget *aForm)
{
    return aForm->minimumSize() == aForm->maximumSize(); // fixed size: not for the user to size
}
} // namespace

QString UserFormName(const QWidget *aForm)
{
    return aForm->objectName().isEmpty() ? QString::fromLatin1(aForm->metaObject()->className())
                                         : aForm->objectName();
}

bool UserFormPosExists(const QString &aUserFormFile, const QString &aFormName)
{
    if (aUserFormFile.isEmpty() || !QFileInfo::exists(aUserFormFile))
        return false;
    const TIniFile file(aUserFormFile);
    return file.readInteger(aFormName, TopKey, MissingMarker) != MissingMarker && file.lastError().isEmpty();
}

void SaveUserFormPos(const QString &aUserFormFile, const QWidget *aForm)
{
    if (aUserFormFile.isEmpty())
        return;
    TIniFile file(aUserFormFile, TIniFile::TReading::InMemory);
    const QString section = UserFormName(aForm);
    file.writeInteger(section, TopKey, aForm->y());
    file.writeInteger(section, LeftKey, aForm->x());
    file.writeInteger(section, WidthKey, aForm->width());
    file.writeInteger(section, HeightKey, aForm->height());
    file.updateFile(); // a failure leaves the old file whole; the size is simply not kept
}

void LoadUserFormSize(const QString &aUserFormFile, QWidget *aForm)
{
    const QString section = UserFormName(aForm);
    if (!UserFormPosExists(aUserFormFile, section) || hasDialogBorder(aForm))
        return;
    const TIniFile file(aUserFormFile);
    aForm->resize(file.readInteger(section, WidthKey, aForm->width()),
                  file.readInteger(section, HeightKey, aForm->height()));
}
