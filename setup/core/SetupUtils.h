#pragma once
// Small stateless routines of the setup program: folders, rights, paths, drives (mounts),
// file copies, UTF-16 file starts and MD5 checks.

#include "Folders.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// The temporary folder, ending in "/"; empty when it does not exist or cannot be written.
QString GetTempDir();
QString GetTempDirSetting();  // the temporary folder asked for ($TMPDIR, else /tmp)
QString GetWindowsDir();     // the folder table's %WINDIR%
QString GetSystemDir();      // the folder table's %WINSYSTEMDIR%
QString GetProgramFilesDir();

bool IsTerminalServer();     // a remote login session
bool IsAdministrator();      // effective uid 0
bool IsPowerUserMember();
bool IsPowerUser();
bool IsSmallFonts(int logicalDpiX);

QString ConcatPath(const QString& dir, const QString& name);
QString CutAtChar(const QString& text, bool keepBefore, QChar ch);
QString GetPathRoot(const QString& path);
QString GetParentDir(const QString& path);
// The path itself when it exists, else the nearest of its parent folders that does (absolute).
QString NearestExistingPath(const QString& path);
QString GetFileNamePart(int kind, const QString& fileName);
QString ShortenPath(const QString& path, const std::function<int(const QString&)>& textWidth,
                    int width);

qint64 GetDiskFree(const QString& path);
bool IsDriveReady(const QString& path);
int TryChDir(const QString& dir);
bool ChangeDir(const QString& dir, bool reconnect);
int CopyFileWithAttr(const QString& source, const QString& target, quint16 attr);
bool CreateUnicodeFile(const QString& fileName);

QString GetMD5Hex(QIODevice& stream);
QString GetMD5Hex(const QByteArray& bytes);
bool CheckMD5(QIODevice& stream, const QString& expected);

// File attribute bits as the install descriptions write them.
constexpr quint16 faReadOnly = 0x01;
constexpr quint16 faArchive = 0x20;
