#include "WelcomeImage.h"

#include "SetupEngine.h"
#include "SetupUtils.h"
#include "TextFileEncoding.h"

#include <zlib.h>

namespace {

// A welcome picture larger than this is no picture: the block is outside input.
constexpr qsizetype maxPictureBytes = 64 * 1024 * 1024;

int indexOfLine(const QStringList& lines, const QString& line, int from)
{
  for (int i = from; i < lines.size(); ++i)
    if (lines.at(i).compare(line, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

const char* formatOfType(int type)
{
  switch (type) {
    case 1: return "BMP";
    case 3: return "ICO";
    case 4: return "JPG";
    case 5: return "GIF";
    case 6: return "PNG";
    default: return nullptr;  // 2, the Windows metafile, has no reader here
  }
}

QByteArray ansiBytes(const QString& text)
{
  return EncodeText(text, TTextEncoding::Windows1252).value_or(text.toUtf8());
}

}  // namespace

QByteArray InflateZlib(const QByteArray& compressed, qsizetype maxSize)
{
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  stream.avail_in = uInt(compressed.size());
  QByteArray result;
  char buffer[1 << 16];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof(buffer);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END)
      break;
    result.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
    if (result.size() > maxSize)
      status = Z_MEM_ERROR;
    else if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
      status = Z_DATA_ERROR;  // the stream ends before its end mark
  }
  inflateEnd(&stream);
  return status == Z_STREAM_END ? result : QByteArray();
}

QImage ReadWelcomeImage(const QStringList& lines)
{
  const int begin = indexOfLine(lines, QStringLiteral("[WIMG]"), 0);
  if (begin < 0)
    return {};
  const int endMarker = indexOfLine(lines, QStringLiteral("[End WIMG]"), 0);
  if (endMarker >= 0 && endMarker <= begin)
    return {};
  const int end = endMarker < 0 ? int(lines.size()) : endMarker;
  if (begin + 1 >= end)
    return {};
  const QString head = lines.at(begin + 1);
  const QString digest = head.left(32);
  const int type = head.size() > 32 && head.at(32).isDigit() ? head.at(32).digitValue() : 0;
  const QStringList data = lines.mid(begin + 2, end - begin - 2);
  const char* format = formatOfType(type);
  if (digest.isEmpty() || data.isEmpty() || !format)
    return {};
  const QByteArray text = ansiBytes(data.join(QStringLiteral("\r\n")));
  if (GetMD5Hex(text).compare(digest, Qt::CaseInsensitive) != 0)
    return {};
  // The line breaks are not part of the encoded data; anything else that is not base64 is damage.
  const auto strict = QByteArray::fromBase64Encoding(QByteArray(text).replace("\r\n", ""),
                                                     QByteArray::AbortOnBase64DecodingErrors);
  if (!strict)
    return {};
  const QByteArray picture = InflateZlib(*strict, maxPictureBytes);
  if (picture.isEmpty())
    return {};
  return QImage::fromData(picture, format);
}

void LoadWelcomeImage(const QStringList& lines, TSetupEngine* engine)
{
  if (!engine)
    return;
  engine->WelcomePicture = QImage();
  engine->ShowWelcomePicture = false;
  const QImage picture = ReadWelcomeImage(lines);
  if (picture.isNull())
    return;
  engine->WelcomePicture = picture;
  engine->ShowWelcomePicture = true;
}
