#include "FileAttrOption.h"

#include "Folders.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

bool& ShowFileAttrErrors()
{
  static bool show = true;
  return show;
}

namespace {

bool hasWildcard(const QString& text)
{
  return text.contains(u'*') || text.contains(u'?');
}

// The bits other than read-only have no meaning here; that is said once per run.
void noteIgnoredBits(int value, const std::function<void(const QString&)>& log)
{
  static bool noted = false;
  if (noted || !(value & ~int(faReadOnly)) || !log)
    return;
  noted = true;
  log(QStringLiteral("File attributes other than read-only (1) are ignored on this system."));
}

}  // namespace

TFileAttrOptionItem::TFileAttrOptionItem(const QString& ainifilevalue, bool showErrors) : fShowErrors(showErrors)
{
  SetFromIniFileValue(ainifilevalue);
}

void TFileAttrOptionItem::SetFromIniFileValue(const QString& aValue)
{
  fFilelist.clear();
  const QString value = aValue.trimmed();
  if (value.isEmpty())
    return;
  const QStringList fields = ListToStrings(value, u',');
  if (fields.size() < 3)
    return;
  fBeforeUnzip = fields.at(0).trimmed() == QLatin1String("1");
  const QString attr = fields.at(1).trimmed();
  fMode = attr.startsWith(u'-') ? faSub : attr.startsWith(u'+') ? faAdd : faSet;
  const QString number = fMode == faSet ? attr : attr.mid(1);
  int parsed = 0;
  // Decimal, or hexadecimal after "$" only.
  if (!number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && TryStrToIntValue(number, parsed)) {
    fFileAttr = parsed;
  } else {
    fMode = faError;
    if (fShowErrors)
      MsgDlgOk(GetLangStr(109),
               FormatSetupText(QStringLiteral("Syntax error: fileattr = %s, is not a valid number!&&(%s)"), {attr, value}),
               mtError);
  }
  fFilelist = fields.at(2).split(u';', Qt::SkipEmptyParts);
}

bool TFileAttrOptionItem::applyToFile(const QString& path, bool silent,
                                      const std::function<void(const QString&)>& log) const
{
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  // A missing file counts as done; a link is never followed to another file.
  if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
    return true;
  const int oldAttr = (status.st_mode & S_IWUSR) ? 0 : int(faReadOnly);
  const int newAttr = fMode == faAdd ? (oldAttr | fFileAttr) : fMode == faSub ? (oldAttr & ~fFileAttr) : fFileAttr;
  noteIgnoredBits(fFileAttr, log);
  if (fMode != faSet && (newAttr & faReadOnly) == oldAttr)
    return true;
  const mode_t mode = (newAttr & faReadOnly) ? (status.st_mode & ~mode_t(0222)) : (status.st_mode | S_IWUSR);
  if ((mode & 07777) == (status.st_mode & 07777) || ::chmod(name.constData(), mode & 07777) == 0)
    return true;
  const QString text = GetLangStr(217)
                           .replace(QLatin1String("$%.2x"), QStringLiteral("$%1").arg(newAttr, 2, 16, QLatin1Char('0')))
                           .replace(QLatin1String("%s"), path);
  if (log)
    log(text);
  // An unattended run never waits for an answer nobody gives.
  if (!silent && ShowFileAttrErrors())
    ShowFileAttrErrors() = ShowMessageDialog(GetLangStr(109), text, mtError, {GetLangStr(136), GetLangStr(216)}) != 2;
  return false;
}

bool TFileAttrOptionItem::Apply(const QString& apath, bool silent, const std::function<void(const QString&)>& log) const
{
  if (fFilelist.isEmpty() || fMode == faError)
    return true;
  bool allDone = true;
  for (const QString& mask : fFilelist) {
    const QString path = JoinPath(apath, DescriptionPath(mask));
    if (!hasWildcard(path)) {
      allDone = applyToFile(path, silent, log) && allDone;
      continue;
    }
    const QFileInfo pattern(path);
    const QDir folder(pattern.path(), pattern.fileName(), QDir::Name, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& match : folder.entryList())
      allDone = applyToFile(folder.filePath(match), silent, log) && allDone;
  }
  return allDone;
}

TFileAttrOptionList TFileAttrOptionList::FromRuleTexts(const QStringList& rules, bool showErrors)
{
  TFileAttrOptionList list;
  for (const QString& rule : rules)
    list.Add(std::make_unique<TFileAttrOptionItem>(rule, showErrors));
  return list;
}

bool TFileAttrOptionList::SetFileAttr(bool beforeUnzipItems, const QString& apath, bool silent,
                                      const std::function<void(const QString&)>& log) const
{
  bool allDone = true;
  for (int i = 0; i < Count(); ++i) {
    const TFileAttrOptionItem& rule = (*this)[i];
    if (rule.BeforeUnzip() == beforeUnzipItems && rule.Mode() != faError)
      allDone = rule.Apply(apath, silent, log) && allDone;
  }
  return allDone;
}
