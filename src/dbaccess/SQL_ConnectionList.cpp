#include "SQL_ConnectionList.h"

#include "AES128CryptUnit.h"
#include "DbError.h"
#include "IniFile.h"
#include "StringUtils.h"

namespace {
const QString kLinkSection = QStringLiteral("SQLDataBases");
const QString kLastUsedSection = QStringLiteral("LastUsed");
const QString kLastUsedKey = QStringLiteral("DB");
} // namespace

int TDBSQLConnectionList::add(std::unique_ptr<TDBSQLConnection> aLink)
{
    m_links.push_back(std::move(aLink));
    return count() - 1;
}

void TDBSQLConnectionList::removeAt(int aIndex)
{
    m_links.erase(m_links.begin() + aIndex);
}

int TDBSQLConnectionList::indexOfName(const QString &aName) const
{
    for (int i = 0; i < count(); ++i)
        if (at(i).name().compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDBSQLConnectionList::Load(const QString &aIniFileName)
{
    // The in-memory reading keeps the quotes of a value as written.
    const TIniFile ini(aIniFileName, TIniFile::TReading::InMemory);
    if (!ini.lastError().isEmpty())
        throw TDbError(TDbErrorKind::Connection,
                       QStringLiteral("The project links could not be read from %1.").arg(aIniFileName), ini.lastError());
    clear();
    for (const QString &linkName : ini.readSection(kLinkSection)) {
        auto link = std::make_unique<TDBSQLConnection>(ini.readString(kLinkSection, linkName, QString()));
        link->setName(linkName);
        add(std::move(link));
    }
    FLastUsedDatabase = ini.readString(kLastUsedSection, kLastUsedKey, QString());
}

void TDBSQLConnectionList::save(const QString &aIniFileName) const
{
    QStringList definitions;
    try {
        for (const auto &link : m_links)
            definitions << link->ToConnStr();
    } catch (const TCryptError &error) {
        throw TDbError(TDbErrorKind::Usage,
                       QStringLiteral("The project links were not saved: a user name or password could not be encrypted."),
                       QString::fromStdString(error.what()));
    }
    TIniFile ini(aIniFileName, TIniFile::TReading::InMemory);
    ini.setOwnerOnly(true);   // the links carry user names and passwords
    bool written = ini.lastError().isEmpty() && ini.eraseSection(kLinkSection);
    for (int i = 0; written && i < count(); ++i)
        written = ini.writeString(kLinkSection, at(i).name(), definitions.at(i));
    written = written && ini.writeString(kLastUsedSection, kLastUsedKey, FLastUsedDatabase) && ini.updateFile();
    if (!written)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The project links could not be saved to %1.").arg(aIniFileName),
                       ini.lastError());
}

bool TDBSQLConnectionList::IsUsableName(const QString &aName)
{
    const QString name = TrimText(aName);
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !name.contains(QLatin1Char('\n'))
           && !name.contains(QLatin1Char('\r')) && !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';'));
}

QStringList TDBSQLConnectionList::LinksWithUnreadableCredentials() const
{
    QStringList names;
    for (const auto &link : m_links)
        if (link->CredentialsUnreadable())
            names << link->name();
    return names;
}

QString TDBSQLConnectionList::GetUniqName(const QString &aName) const
{
    if (indexOfName(aName) < 0)
        return aName;
    for (int number = 1;; ++number) {
        const QString candidate = aName + QLatin1Char('_') + QString::number(number);
        if (indexOfName(candidate) < 0)
            return candidate;
    }
}

int TDBSQLConnectionList::LastUsedIndex() const
{
    return FLastUsedDatabase.isEmpty() ? -1 : indexOfName(FLastUsedDatabase);
}

void TDBSQLConnectionList::setLastUsedIndex(int aIndex)
{
    FLastUsedDatabase = aIndex >= 0 && aIndex < count() ? at(aIndex).name() : QString();
}
