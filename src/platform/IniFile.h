#pragma once
// Private-profile INI files as the program and its installer have always used them: sections and
// keys compared without letter case, the first match wins, lines beginning with ";" are comments,
// values are taken as written (no escapes), and a write changes only the line it concerns.
// Every rewrite goes through QSaveFile, so a failed write leaves the old file whole.
#include "IniBlock.h"
#include "TextFileEncoding.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

class TIniFile
{
public:
    // Profile: the old profile functions. Reads see the file as it is now, a value in one pair
    // of quotes loses them, and every write goes to disk at once.
    // InMemory: the file is read once, values keep their quotes, and writes stay in memory
    // until updateFile().
    enum class TReading { Profile, InMemory };

    explicit TIniFile(const QString &aFileName, TReading aReading = TReading::Profile);

    const QString &fileName() const { return m_fileName; }
    TReading reading() const { return m_reading; }

    // The encoding the file is written in: the one it was read in, or for a new file UTF-8
    // unless set otherwise before the first write.
    TTextEncoding encoding() const { return m_encoding; }
    void setEncoding(TTextEncoding aEncoding) { m_encoding = aEncoding; }

    // The last failure to read or write the file, empty when the last access went well.
    // A missing file is not a failure: it reads as empty.
    const QString &lastError() const { return m_lastError; }
    // What makes the file read as something else than its writer meant: the first line that
    // holds characters that are no text, or that is no section, key, comment or blank line.
    // Empty when every line is sound. Reads still take the sound lines.
    QString damage() const;

    QString readString(const QString &aSection, const QString &aKey, const QString &aDefault) const;
    // A whole decimal number; anything else (empty, "12abc", overflow) gives aDefault.
    int readInteger(const QString &aSection, const QString &aKey, int aDefault) const;
    // Read as an integer: non-zero is true, a value that is not a number gives aDefault.
    bool readBool(const QString &aSection, const QString &aKey, bool aDefault) const;
    // A number with "." as decimal point whatever the locale; anything else gives aDefault.
    double readFloat(const QString &aSection, const QString &aKey, double aDefault) const;

    // False with lastError() when the name is unusable or the file cannot be written.
    bool writeString(const QString &aSection, const QString &aKey, const QString &aValue);
    bool writeInteger(const QString &aSection, const QString &aKey, int aValue);
    bool writeBool(const QString &aSection, const QString &aKey, bool aValue); // "1" / "0"
    bool writeFloat(const QString &aSection, const QString &aKey, double aValue);

    QStringList readSections() const;                            // in file order, each once
    QStringList readSection(const QString &aSection) const;      // key names, each once
    QStringList readSectionValues(const QString &aSection) const; // "Key=Value" lines
    bool sectionExists(const QString &aSection) const;
    bool valueExists(const QString &aSection, const QString &aKey) const;

    // Adds an empty section at the end unless the section exists already.
    bool addSection(const QString &aSection);
    bool deleteKey(const QString &aSection, const QString &aKey);
    bool eraseSection(const QString &aSection);

    // Writes the file now. Profile files are always written already; this answers true.
    bool updateFile();
    // Every later write leaves the file readable and writable by its owner alone (it holds secrets).
    void setOwnerOnly(bool aOwnerOnly) { m_ownerOnly = aOwnerOnly; }
    // Reads the file again, dropping unsaved in-memory changes.
    bool reload();

private:
    struct TFileStamp
    {
        bool exists = false;
        qint64 inode = 0, size = 0, modifiedNs = 0;
        bool operator==(const TFileStamp &) const = default;
    };
    struct TKeyPlace
    {
        int block = -1, line = -1;
    };

    TFileStamp currentStamp() const;
    bool loadFromDisk() const;
    void refreshIfChanged() const;
    bool save();
    bool commitWrite();
    template <typename TPiece> bool forEachPiece(TPiece aPiece) const;
    bool encodesAll(TTextEncoding aEncoding) const;
    bool writeText(QIODevice &aFile) const;

    void buildIndex() const;
    TKeyPlace findKey(const QString &aSection, const QString &aKey) const;
    QVector<int> sectionBlocks(const QString &aSection) const;
    void appendSection(const QString &aSection);
    bool checkNames(const QString &aSection, const QString &aKey);

    QString m_fileName;
    TReading m_reading;
    // Mutable because profile reads reload a file that changed on disk since it was read.
    // The first block holds the lines before any section, each further block one section.
    mutable QVector<TIniBlock> m_blocks;
    mutable TTextEncoding m_encoding = TTextEncoding::Utf8;
    mutable QString m_lineBreak = QStringLiteral("\n");
    mutable TFileStamp m_stamp;
    mutable QString m_lastError;
    mutable bool m_readFailed = false; // an unreadable file is never overwritten
    mutable bool m_indexValid = false;
    bool m_ownerOnly = false;
    mutable QHash<QString, QVector<int>> m_sectionIndex; // folded section name: its blocks
};
