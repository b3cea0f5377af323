#pragma once
// One PDF file drawn in millimetres from the top-left corner of an A4 page. Texts are placed by
// the top-left corner of their line; Arial and Helvetica are drawn as Liberation Sans, which has
// their metrics. The file is written beside its target and renamed over it by finish(): a report
// that fails half-way leaves nothing behind.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;
class QSaveFile;

class TPdfCanvas
{
public:
    enum class TOrientation { Portrait, Landscape };

    // Raises TReportError when aFileName cannot be written.
    TPdfCanvas(const QString &aFileName, TOrientation aOrientation);
    ~TPdfCanvas();
    TPdfCanvas(const TPdfCanvas &) = delete;
    TPdfCanvas &operator=(const TPdfCanvas &) = delete;

    // Ends the document and puts the file in place; raises TReportError when that fails.
    void finish();
    void newPage();
    int pageCount() const { return m_pages; }

    void setFont(double aPointSize, bool aBold = false);
    void setTextColor(const QColor &aColor) { m_textColor = aColor; }
    // Width and line height of a text in the current font, in mm.
    double textWidth(const QString &aText) const;
    double textHeight() const;
    // aText cut with "…" where it would pass aWidth mm in the current font; as it is when it fits.
    QString elided(const QString &aText, double aWidth) const;
    // The characters textWidth has measured so far: what laying out text costs.
    qint64 measuredCharacters() const { return m_measured; }

    void textOut(double aX, double aY, const QString &aText);
    // aPenWidth 1 is 0.2 mm, 2 is 0.4 mm.
    void line(double aX1, double aY1, double aX2, double aY2, int aPenWidth = 1);
    void rectangle(double aX1, double aY1, double aX2, double aY2, int aPenWidth = 1);
    void filledRectangle(double aX1, double aY1, double aX2, double aY2, const QColor &aFill);
    // The picture file stretched into the box; a missing or unreadable file draws nothing.
    void picture(const QString &aFile, double aX1, double aY1, double aX2, double aY2, bool aKeepAspect);

private:
    double toDevice(double aMm) const;

    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics; // of m_font on the writer
    QColor m_textColor = Qt::black;
    int m_pages = 1;
    mutable qint64 m_measured = 0;
};
