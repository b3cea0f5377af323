/*
 * Keeps one parsed description for the whole process in a function-local static. Opening drops the
 * old one first and stores the new one only after each check has passed, so InstallIni answers
 * null after a failed open as well as after closing.
 */
#include "InstallDescriptionFile.h"

#include "GlobalDefs.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

std::unique_ptr<TIniFile>& openIni()
{
  static std::unique_ptr<TIniFile> ini;
  return ini;
}

bool hasNulOutsideUtf16(const QByteArray& bytes)
{
  // UTF-16 text in Latin letters has a zero in every second byte, so NULs count only when neither
  // byte order mark leads the file.
  const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  return !utf16 && bytes.contains('\0');
}

}  // namespace

TOpenIniResult OpenInstallIni()
{
  openIni().reset();
  const QString fileName = Globals().InstallIniFileName;
  if (!QFileInfo(fileName).isFile())
    return TOpenIniResult::Missing;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return TOpenIniResult::Unreadable;
  // A description is text; NUL bytes without a UTF-16 mark mean a binary or unknown encoding.
  if (hasNulOutsideUtf16(file.readAll()))
    return TOpenIniResult::NotText;
  auto ini = std::make_unique<TIniFile>(fileName, TIniFile::TReading::InMemory);
  if (!ini->lastError().isEmpty())
    return TOpenIniResult::Unreadable;
  openIni() = std::move(ini);
  return TOpenIniResult::Opened;
}

void CloseInstallIni()
{
  openIni().reset();
}

TIniFile* InstallIni()
{
  return openIni().get();
}
