/*
 * Draws through a chain of three objects: the painter paints on the PDF writer, which writes into
 * the save file. Callers work in millimetres and each drawing method converts to device units. The
 * current font and its metrics are shared state: setFont changes both, and every later measurement
 * or text uses them. finish() closes the chain from the painter down and has to be the last
 * drawing call.
 */
#include "PdfCanvas.h"

#include "ReportError.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {
// At 720 units per inch a millimetre is about 28.35 units, so the 210 mm width of the page is
// about 5953.
constexpr int kResolution = 720;
constexpr double kMmPerInch = 25.4;
}

TPdfCanvas::TPdfCanvas(const QString &aFileName, TOrientation aOrientation)
    : m_file(std::make_unique<QSaveFile>(aFileName))
{
    if (!m_file->open(QIODevice::WriteOnly))
        throw TReportError(QStringLiteral("Cannot write the report \"%1\": %2").arg(aFileName, m_file->errorString()));
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(kResolution);
    m_writer->setTitle(QString());
    // With zero margins the painter's origin is the corner of the sheet itself. Resolution and
    // layout are set before begin() because that starts the first page.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                        aOrientation == TOrientation::Portrait ? QPageLayout::Portrait
                                                                               : QPageLayout::Landscape,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        throw TReportError(QStringLiteral("Cannot write the report \"%1\"").arg(aFileName));
    m_font = QFont(QStringLiteral("Liberation Sans"));
    m_font.setStyleHint(QFont::Helvetica);
    // Comes last because it needs the running painter and the writer. It also fills m_metrics,
    // which the measuring methods use without a check.
    setFont(9);
}

TPdfCanvas::~TPdfCanvas()
{
    // Still active only when finish() was not reached, for example when a report threw half-way.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    // An uncommitted QSaveFile drops its temporary file.
}

void TPdfCanvas::finish()
{
    // Ending the painter writes the closing part of the PDF, so it has to come before the commit.
    m_painter->end();
    if (!m_file->commit())
        throw TReportError(QStringLiteral("Cannot write the report \"%1\": %2").arg(m_file->fileName(), m_file->errorString()));
}

void TPdfCanvas::newPage()
{
    m_writer->newPage();
    ++m_pages;
}

double TPdfCanvas::toDevice(double aMm) const
{
    return aMm * kResolution / kMmPerInch;
}

// aBold falls back to false, so a call with only a size also switches bold off. The metrics are
// taken for the writer, not the screen, so that measured widths match what is drawn.
void TPdfCanvas::setFont(double aPointSize, bool aBold)
{
    m_font.setPointSizeF(aPointSize);
    m_font.setBold(aBold);
    m_painter->setFont(m_font);
    m_metrics.emplace(m_font, m_writer.get());
}

double TPdfCanvas::textWidth(const QString &aText) const
{
    m_measured += aText.size();
    return m_metrics->horizontalAdvance(aText) * kMmPerInch / kResolution;
}

QString TPdfCanvas::elided(const QString &aText, double aWidth) const
{
    if (aText.isEmpty() || textWidth(aText) <= aWidth)
        return aText;
    // A negative width, from a column narrower than its gap, is treated as zero.
    return m_metrics->elidedText(aText, Qt::ElideRight, std::max(0.0, toDevice(aWidth)));
}

double TPdfCanvas::textHeight() const
{
    return m_metrics->height() * kMmPerInch / kResolution;
}

void TPdfCanvas::textOut(double aX, double aY, const QString &aText)
{
    if (aText.isEmpty())
        return;
    m_painter->setPen(m_textColor);
    // drawText places text by its baseline, so the ascent is added to let aY mean the top of the
    // line.
    const double ascent = m_metrics->ascent();
    m_painter->drawText(QPointF(toDevice(aX), toDevice(aY) + ascent), aText);
}

void TPdfCanvas::line(double aX1, double aY1, double aX2, double aY2, int aPenWidth)
{
    m_painter->setPen(QPen(Qt::black, toDevice(0.2 * aPenWidth)));
    m_painter->drawLine(QPointF(toDevice(aX1), toDevice(aY1)), QPointF(toDevice(aX2), toDevice(aY2)));
}

void TPdfCanvas::rectangle(double aX1, double aY1, double aX2, double aY2, int aPenWidth)
{
    m_painter->setPen(QPen(Qt::black, toDevice(0.2 * aPenWidth)));
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(QRectF(QPointF(toDevice(aX1), toDevice(aY1)), QPointF(toDevice(aX2), toDevice(aY2))));
}

void TPdfCanvas::filledRectangle(double aX1, double aY1, double aX2, double aY2, const QColor &aFill)
{
    m_painter->setPen(QPen(Qt::black, toDevice(0.2)));
    m_painter->setBrush(aFill);
    m_painter->drawRect(QRectF(QPointF(toDevice(aX1), toDevice(aY1)), QPointF(toDevice(aX2), toDevice(aY2))));
    // Without this the fill would stay in the painter for later shapes.
    m_painter->setBrush(Qt::NoBrush);
}

void TPdfCanvas::picture(const QString &aFile, double aX1, double aY1, double aX2, double aY2, bool aKeepAspect)
{
    if (aFile.isEmpty() || !QFileInfo::exists(aFile))
        return;
    const QImage image(aFile);
    if (image.isNull())
        return;
    QRectF box(QPointF(toDevice(aX1), toDevice(aY1)), QPointF(toDevice(aX2), toDevice(aY2)));
    if (aKeepAspect) {
        // The picture stays at the top-left of the box and leaves the spare room right or below.
        // An image of 1000 x 200 pixels in a box of 50 x 9 mm is drawn 45 x 9 mm.
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        box.setSize(fitted);
    }
    m_painter->drawImage(box, image);
}
