#pragma once
// The lines of one section of an INI file: its header line and the lines up to the next header
// (the file's first block holds the lines before any header and has none). The texts of all its
// lines lie in one character store, new texts appended at its end, and its keys are found through
// a small hash table of line numbers, so that adding a key costs the same whatever the size of
// the file: recording a million installed files stays linear and compact.
#include <QString>
#include <QStringView>
#include <QVector>

class TIniBlock
{
public:
    enum class TKind : quint8 { Other, Section, Key };

    int lineCount() const { return int(m_lines.size()); }
    QStringView text(int aLine) const;
    TKind kind(int aLine) const { return m_lines[aLine].kind; }
    // Section or key name, trimmed; for key lines also the value after "=", trimmed.
    QStringView name(int aLine) const;
    QStringView value(int aLine) const;
    bool hasHeader() const { return !m_lines.isEmpty() && m_lines.front().kind == TKind::Section; }

    void appendLine(QStringView aText) { insertLine(lineCount(), aText); }
    void insertLine(int aLine, QStringView aText);
    void setLine(int aLine, QStringView aText);
    void removeLines(int aFirst, int aCount);

    // The first key line of that name, compared without letter case; -1 when there is none.
    int findKey(QStringView aName) const;
    // Where a new key goes: after the last line that is not blank, before the blank lines that
    // part this section from the next one.
    int insertionPoint() const;

private:
    struct TLine
    {
        qint32 start = 0; // in m_store
        qint32 length = 0;
        qint32 split = 0; // key lines: where "=" is; section lines: where "[" is
        TKind kind = TKind::Other;
    };

    static TLine parsed(QStringView aText);
    QStringView nameOf(const TLine &aLine) const;
    TLine stored(QStringView aText);
    void dropText(const TLine &aLine);
    void compactStore();
    void rebuildKeys();
    void addKey(int aLine);
    size_t slotOf(QStringView aName) const;

    QString m_store;
    qsizetype m_deadChars = 0;
    QVector<TLine> m_lines;
    QVector<qint32> m_keySlots; // line numbers of key lines, -1 for a free slot
    int m_keyCount = 0;
};
