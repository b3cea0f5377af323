#include "CDSLanguages.h"

#include <QFile>

namespace {

QString unescapeCell(const QString& cell)
{
  if (!cell.contains('\\'))
    return cell;
  QString text;
  text.reserve(cell.size());
  for (int i = 0; i < cell.size(); ++i) {
    const QChar c = cell.at(i);
    if (c != '\\' || i + 1 == cell.size()) {
      text += c;
      continue;
    }
    const QChar next = cell.at(++i);
    if (next == 'n')
      text += '\n';
    else if (next == 't')
      text += '\t';
    else
      text += next;
  }
  return text;
}

}  // namespace

const QStringList& BuiltInLanguageCodes()
{
  static const QStringList codes = {"UK", "DK", "DE", "PL", "CZ", "NO", "SE", "CN",
                                    "RU", "HU", "BR", "TR", "US", "TW", "FR", "IT"};
  return codes;
}

TCommonCDSLanguage::TCommonCDSLanguage(const QString& resourceName, const QString& langCode)
    : fResourceName(resourceName), fDefaultLangCode(langCode), FlangCode(langCode)
{
}

void TCommonCDSLanguage::setDefaultLangCode(const QString& code)
{
  fDefaultLangCode = code;
  fDefLangIndex = columnOf(code);
}

bool TCommonCDSLanguage::load(const QString& langCode)
{
  if (!fOpen)
    LoadData();
  if (!fOpen)
    return false;
  FlangCode = langCode;
  fLangIndex = columnOf(langCode);
  return fLangIndex >= 0;
}

bool TCommonCDSLanguage::close()
{
  fOpen = false;
  return true;
}

int TCommonCDSLanguage::columnOf(const QString& langCode) const
{
  for (int i = 0; i < fColumns.size(); ++i)
    if (fColumns.at(i).compare(langCode, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString TCommonCDSLanguage::textOfRow(int row) const
{
  const QStringList& texts = fRows.at(row).texts;
  if (fLangIndex >= 0 && fLangIndex != fDefLangIndex && !texts.at(fLangIndex).isEmpty())
    return texts.at(fLangIndex);
  if (fDefLangIndex >= 0)
    return texts.at(fDefLangIndex);
  return QString();
}

QString TCommonCDSLanguage::ls(int id) const
{
  if (!fOpen)
    return QString();
  const auto found = fIdIndex.constFind(id);
  return found == fIdIndex.cend() ? QString() : textOfRow(*found);
}

QString TCommonCDSLanguage::ls(const QString& name) const
{
  if (!fOpen)
    return QString();
  const auto found = fNameIndex.constFind(name.toLower());
  return found == fNameIndex.cend() ? QString() : textOfRow(*found);
}

QList<int> TCommonCDSLanguage::ids() const
{
  QList<int> result;
  for (const TRow& row : fRows)
    result << row.id;
  return result;
}

QString TCommonCDSLanguage::cell(int id, const QString& langCode) const
{
  const auto found = fIdIndex.constFind(id);
  const int column = columnOf(langCode);
  if (found == fIdIndex.cend() || column < 0)
    return QString();
  return fRows.at(*found).texts.at(column);
}

QString TCommonCDSLanguage::nameOf(int id) const
{
  const auto found = fIdIndex.constFind(id);
  return found == fIdIndex.cend() ? QString() : fRows.at(*found).name;
}

bool TCommonCDSLanguage::loadFromTsv(const QByteArray& tsv, QString* error)
{
  auto fail = [&](const QString& why) {
    if (error)
      *error = why;
    fOpen = false;
    return false;
  };
  QList<QByteArray> lines = tsv.split('\n');
  if (lines.isEmpty())
    return fail(QStringLiteral("empty table"));
  const QStringList header = QString::fromUtf8(lines.takeFirst()).remove('\r').split('\t');
  if (header.size() < 3 || header.at(0) != QLatin1String("ID") || header.at(1) != QLatin1String("Name"))
    return fail(QStringLiteral("the header must start with ID and Name"));
  fColumns = header.mid(2);
  fRows.clear();
  fIdIndex.clear();
  fNameIndex.clear();
  int lineNo = 1;
  for (const QByteArray& raw : std::as_const(lines)) {
    ++lineNo;
    const QString line = QString::fromUtf8(raw).remove('\r');
    if (line.isEmpty())
      continue;
    QStringList cells = line.split('\t');
    if (cells.size() > header.size())
      return fail(QStringLiteral("line %1 has too many cells").arg(lineNo));
    while (cells.size() < header.size())
      cells << QString();
    bool isNumber = false;
    TRow row;
    row.id = cells.at(0).toInt(&isNumber);
    row.name = cells.at(1);
    if (!isNumber || row.name.isEmpty())
      return fail(QStringLiteral("line %1 has no number or no name").arg(lineNo));
    if (fIdIndex.contains(row.id) || fNameIndex.contains(row.name.toLower()))
      return fail(QStringLiteral("line %1 repeats a number or a name").arg(lineNo));
    for (int i = 2; i < cells.size(); ++i)
      row.texts << unescapeCell(cells.at(i));
    fIdIndex.insert(row.id, fRows.size());
    fNameIndex.insert(row.name.toLower(), fRows.size());
    fRows << row;
  }
  fOpen = true;
  fLangIndex = columnOf(FlangCode);
  fDefLangIndex = columnOf(fDefaultLangCode);
  return true;
}

QString TRSLanguage::resourcePath(const QString& resourceName)
{
  return QStringLiteral(":/kxvsetup/rcdata/") + resourceName;
}

void TRSLanguage::LoadData()
{
  QFile resource(resourcePath(fResourceName));
  if (!resource.open(QIODevice::ReadOnly)) {
    close();
    return;
  }
  loadFromTsv(resource.readAll());
}
