// Turns a manual written in Markdown into an A4 PDF at build time, so that the Help menu finds a
// document beside the program. Usage: quillon_mkdoc <input.md> <output.pdf> <title>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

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

void printTo(QIODevice &aTarget, const QString &aMarkdown, const QString &aTitle)
{
    QPdfWriter writer(&aTarget);
    writer.setTitle(aTitle);
    writer.setCreator(QStringLiteral("Quillon"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setMarkdown(aMarkdown);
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
    if (arguments.size() != 4)
        return fail(QStringLiteral("usage: quillon_mkdoc <input.md> <output.pdf> <title>"));
    QString markdown;
    if (!readText(arguments.at(1), markdown))
        return fail(QStringLiteral("cannot read ") + arguments.at(1));
    QSaveFile target(arguments.at(2));
    if (!target.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + arguments.at(2));
    printTo(target, markdown, arguments.at(3));
    if (!target.commit())
        return fail(QStringLiteral("cannot write ") + arguments.at(2));
    return 0;
}
