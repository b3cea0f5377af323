#pragma once
// All project links, read from and written to "DbInit.INI": [SQLDataBases] one key per link
// (key = link name, value = its connection definition), [LastUsed] "DB" = the last used link.
#include "SQL_Connection.h"

#include <QString>

#include <memory>
#include <vector>

class TDBSQLConnectionList
{
public:
    int count() const { return int(m_links.size()); }
    TDBSQLConnection &at(int aIndex) { return *m_links.at(size_t(aIndex)); }
    const TDBSQLConnection &at(int aIndex) const { return *m_links.at(size_t(aIndex)); }
    // Takes ownership; answers the link's index.
    int add(std::unique_ptr<TDBSQLConnection> aLink);
    void removeAt(int aIndex);
    void clear() { m_links.clear(); }
    // Index of the link named aName (letter case aside), -1 when none.
    int indexOfName(const QString &aName) const;

    // Empties the list and reads the links in file order. A missing file reads as empty.
    // Raises TDbError when the file cannot be read.
    void Load(const QString &aIniFileName);
    // Rewrites [SQLDataBases] and [LastUsed] and keeps every other line. Raises TDbError (and
    // leaves the file as it was) when a credential cannot be encrypted or the file not written.
    void save(const QString &aIniFileName) const;

    // Whether aName can be a link's key in the file: not empty, no "=" or line break, not
    // beginning with "[" or ";".
    static bool IsUsableName(const QString &aName);
    // The names of links whose stored user name or password could not be decrypted.
    QStringList LinksWithUnreadableCredentials() const;

    // aName when no link has it (letter case aside), else aName_1, aName_2, ... the first free one.
    QString GetUniqName(const QString &aName) const;

    QString LastUsedDatabase() const { return FLastUsedDatabase; }
    void setLastUsedDatabase(const QString &aName) { FLastUsedDatabase = aName; }
    // Index of the link named LastUsedDatabase (letter case aside), -1 when none or empty.
    int LastUsedIndex() const;
    // Stores that link's name; an index out of range empties it.
    void setLastUsedIndex(int aIndex);

private:
    std::vector<std::unique_ptr<TDBSQLConnection>> m_links;
    QString FLastUsedDatabase;
};
