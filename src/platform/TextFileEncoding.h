#pragma once
// How the settings and description files on disk are encoded, and the one road between their
// bytes and text. Files made on Windows arrive as UTF-16 with a BOM or in Windows-1252; files
// made here are UTF-8.
#include <QByteArray>
#include <QString>
#include <optional>

enum class TTextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

// A BOM decides; without one, UTF-8 when the bytes are valid UTF-8, else Windows-1252.
TTextEncoding DetectTextEncoding(const QByteArray &aBytes);

// Decodes aBytes (BOM dropped) in aEncoding. Never fails: Windows-1252 maps every byte and
// broken UTF-8 or UTF-16 becomes U+FFFD.
QString DecodeText(const QByteArray &aBytes, TTextEncoding aEncoding);

// Encodes aText in aEncoding, with the BOM the encoding carries. Empty when aText holds a
// character that aEncoding cannot represent (only Windows-1252 can refuse).
std::optional<QByteArray> EncodeText(const QString &aText, TTextEncoding aEncoding);
