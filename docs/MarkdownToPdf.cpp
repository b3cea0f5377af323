// Turns a manual written in Markdown into an A4 PDF at build time, so that the Help menu finds a
// document beside the program. Pictures named in the text are read from the picture folder and
// fill the width of the text. Usage: quillon_mkdoc <input.md> <output.pdf> <title> [picture folder]
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {
int fail(const QString &aMessage)
{
    std::fprintf(stderr, "quillon_mkdoc: %s\n", qPrintable(aMessage));
    return 1;
}

bool readText(const QString &aPath, QString &aText)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    aText = QString::fromUtf8(file.readAll());
    return true;
}

// Every picture as wide as the text (in the document's units while it prints on A4), its
// proportions kept.
void FitPictures(QTextDocument &aDocument, const QString &aPictureFolder)
{
    constexpr double kTextWidth = 520;
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (!part.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = part.charFormat().toImageFormat();
            const QImage picture(QDir(aPictureFolder).filePath(image.name()));
            if (picture.isNull() || picture.width() <= 0)
                continue;
            // Held by the document itself, so that the copy it prints from has the picture too.
            aDocument.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            image.setWidth(kTextWidth);
            image.setHeight(kTextWidth * picture.height() / picture.width());
            QTextCursor cursor(&aDocument);
            cursor.setPosition(part.position());
            cursor.setPosition(part.position() + part.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
}

void printTo(QIODevice &aTarget, const QString &aMarkdown, const QString &aTitle, const QString &aPictureFolder)
{
    QPdfWriter writer(&aTarget);
    writer.setTitle(aTitle);
    writer.setCreator(QStringLiteral("Quillon"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setBaseUrl(QUrl::fromLocalFile(QDir(aPictureFolder).absolutePath() + QLatin1Char('/')));
    document.setMarkdown(aMarkdown);
    FitPictures(document, aPictureFolder);
    // An unpaginated document is laid out on the writer's pages, with the page number at the foot.
    document.print(&writer);
}
} // namespace

int main(int argc, char *argv[])
{
    // Runs during the build, where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4 && arguments.size() != 5)
        return fail(QStringLiteral("usage: quillon_mkdoc <input.md> <output.pdf> <title> [picture folder]"));
    const QString pictures = arguments.size() == 5 ? arguments.at(4) : QFileInfo(arguments.at(1)).absolutePath();
    QString markdown;
    if (!readText(arguments.at(1), markdown))
        return fail(QStringLiteral("cannot read ") + arguments.at(1));
    QSaveFile target(arguments.at(2));
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + arguments.at(2));
    printTo(target, markdown, arguments.at(3), pictures);
    if (!target.commit())
        return fail(QStringLiteral("cannot write ") + arguments.at(2));
    return 0;
}
