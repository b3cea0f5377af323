#pragma once
// The welcome picture that an install description carries between the lines "[WIMG]" and
// "[End WIMG]": a digest and a type on the first line, then the picture compressed with zlib and
// written in base64. A block that does not check out is no picture, without a message.

#include <QByteArray>
#include <QImage>
#include <QStringList>

class TSetupEngine;

// Sets the engine's WelcomePicture and ShowWelcomePicture from the block in lines.
void LoadWelcomeImage(const QStringList& lines, TSetupEngine* engine);
// The picture of the block, or a null image when there is none or it is damaged.
QImage ReadWelcomeImage(const QStringList& lines);
// Inflates a zlib stream; empty when it is damaged or would grow beyond maxSize bytes.
QByteArray InflateZlib(const QByteArray& compressed, qsizetype maxSize);
