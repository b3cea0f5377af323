#include "PackFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <zip.h>

bool MatchesFileList(const QString& fileName, const QString& fileList)
{
  QStringList masks = fileList.split(';');
  if (!masks.isEmpty() && masks.last().isEmpty())
    masks.removeLast();
  const QString name = fileName.section('/', -1);
  for (const QString& mask : std::as_const(masks)) {
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
      return true;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    if (pattern.match(name).hasMatch())
      return true;
  }
  return false;
}

qint64 GetZipUncompressedSize(const QString& zipName, const QString& fileList)
{
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &error);
  if (!archive)
    return 0;
  // The sum is 64-bit: a pack file of more than 2 GiB must not turn negative.
  qint64 size = 0;
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE) ||
        !(status.valid & ZIP_STAT_NAME))
      continue;
    const QString name = QString::fromUtf8(status.name);
    if (!name.endsWith('/') && MatchesFileList(name, fileList))
      size += qint64(status.size);
  }
  zip_discard(archive);
  return size;
}
