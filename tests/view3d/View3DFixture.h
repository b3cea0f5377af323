#pragma once
// The objects tests' hand-made network with locations for the drawings: A, B and C in "PLANT",
// D in "O'HARA" (a quote inside a code), and an empty location "EMPTY"; helpers that read a DXF
// file back as group-code pairs and that record what the program told the user.
#include "ObjectsFixture.h"
#include "UserInterface.h"

#include <QFile>

// Entities of a DXF file's ENTITIES section: each a list of (group code, value) pairs, the
// entity's type first (code 0).
using TDxfPairs = QList<QPair<int, QString>>;

inline QList<TDxfPairs> ReadDxfEntities(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Release 12 files are in Windows-1252, which is Latin-1 for the letters the tests use.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    QList<TDxfPairs> entities;
    bool inEntities = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines.at(i).trimmed().toInt();
        const QString value = lines.at(i + 1).trimmed();
        if (code == 2 && value == QLatin1String("ENTITIES")) {
            inEntities = true;
            continue;
        }
        if (!inEntities)
            continue;
        if (code == 0 && value == QLatin1String("ENDSEC"))
            break;
        if (code == 0)
            entities.append(TDxfPairs{});
        if (!entities.isEmpty())
            entities.last().append({code, value});
    }
    return entities;
}

inline QString DxfValue(const TDxfPairs &aEntity, int aCode)
{
    for (const auto &pair : aEntity)
        if (pair.first == aCode)
            return pair.second;
    return QString();
}

struct TDrawingNetwork
{
    TNetwork n;
};

// The network with its locations, once per project.
inline TNetwork BuildDrawingNetwork(const QSqlDatabase &aCon)
{
    const TNetwork n = BuildNetwork(aCon);
    for (const char *code : {"PLANT", "O''HARA", "EMPTY"})
        RunSql(aCon, QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES ('%1', 'Area')")
                         .arg(QString::fromLatin1(code)));
    RunSql(aCon, QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'PLANT' WHERE NODE_NO IN ('A', 'B', 'C')"));
    RunSql(aCon, QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'O''HARA' WHERE NODE_NO = 'D'"));
    return n;
}

// Installs a recording interface for the life of the object.
class TRecordedUser
{
public:
    TRecordedUser()
    {
        auto recording = std::make_unique<TRecordingUserInterface>();
        ui = recording.get();
        SetUserInterface(std::move(recording));
    }
    ~TRecordedUser() { SetUserInterface(nullptr); }
    TRecordingUserInterface *ui;
};
