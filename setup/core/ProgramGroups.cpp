/*
 * Turns group commands into .desktop entries and, for menu places, into the .directory and .menu
 * files that show their folder as a submenu. UpdateProgramGroups picks the commands by setup mode
 * and hands them to UpdateGroup, which creates, renames or deletes. Those three check the names
 * with namesAreSafe and take the folders from placesOf; files are written through writeWhole, and
 * an entry is removed only when entryPointsTo confirms its program. The entry has to be saved
 * before its menu files, because these list what lies in the folder. With an engine, files written
 * and folders made go into the clean-up record.
 */
#include "ProgramGroups.h"

#include "CleanUpRecord.h"
#include "FolderTable.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "GroupCmdRec.h"
#include "MainOption.h"
#include "SetupEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include <sys/stat.h>

namespace {

const QString EntrySuffix = QStringLiteral(".desktop");
const QString GroupsSection = QStringLiteral("Kxv CleanUp Groups");

// lstat looks at the link itself, so a link whose target is gone is found too. A path that does
// not exist gives false, which lets writeWhole make a new file.
bool isSymbolicLink(const QString& path)
{
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Written beside the target and renamed over it; a link planted at the target is refused.
bool writeWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
  // QSaveFile follows a link and would replace the file it points to, so the test has to come
  // before the open.
  if (isSymbolicLink(path))
    return false;
  QSaveFile file(path);
  // Without the fallback, a folder that takes no temporary file makes open fail; the target is
  // never written in place and left half done.
  file.setDirectWriteFallback(false);
  // The chain stops at the first failure. Then commit is not reached, the temporary file is
  // dropped and an older target keeps its content.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions) &&
         file.commit();
}

// The general string rules of desktop entries: a backslash and control characters escaped.
QString escapeString(const QString& value)
{
  QString escaped;
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '\\': escaped += QStringLiteral("\\\\"); break;
      case '\n': escaped += QStringLiteral("\\n"); break;
      case '\t': escaped += QStringLiteral("\\t"); break;
      case '\r': escaped += QStringLiteral("\\r"); break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Quotes one argument for an Exec line. An empty argument becomes a pair of quotes, since it would
// vanish otherwise. The text 50% off becomes "50%% off", quotes included.
QString quoteArgument(const QString& argument)
{
  // Any of these characters forces the quotes; only the double quote, backtick, dollar sign and
  // backslash also get a backslash inside them.
  static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=");
  QString quoted;
  bool needsQuotes = argument.isEmpty();
  for (const QChar c : argument) {
    if (reserved.contains(c))
      needsQuotes = true;
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
      quoted += u'\\';
    quoted += c;
  }
  // A single percent sign starts a field code in an Exec value; doubled, it stands for itself.
  // DesktopExecProgram turns it back.
  quoted.replace(u'%', QStringLiteral("%%"));
  return needsQuotes ? u'"' + quoted + u'"' : quoted;
}

// The ampersand is replaced first; done later, it would spoil the entities just made, turning &lt;
// into &amp;lt;.
QString xmlText(QString text)
{
  return text.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

// Makes one file name part of a nested group: Tools/Extra becomes Tools-Extra. writeMenuFiles and
// MenuFileId both rely on it, so their ids agree.
QString flatName(const QString& groupName)
{
  return QString(groupName).replace(u'/', u'-');
}

// Two keys are written: the folder in the list of groups, and the file in a section named after
// its folder. The first leads the reader of the record to the second. Without an engine nothing is
// recorded.
void record(TSetupEngine* engine, const QString& folder, const QString& fileName)
{
  if (!engine)
    return;
  CleanUpWriteString(*engine, GroupsSection, folder, QString());
  CleanUpWriteString(*engine, folder, fileName, QString());
}

// Makes the folder with its missing parents. The desktop's shared folders made here are recorded,
// so that the clean-up takes them away again once nothing is left in them.
bool makeFolders(const QString& folder, TSetupEngine* engine)
{
  // The list has to be built before mkpath, as afterwards nothing is missing. If only /a exists,
  // /a/b/c gives /a/b and then /a/b/c, the outer folder first. Folders that were there already
  // stay out of the record.
  QStringList missing;
  for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path) && path != QStringLiteral("/");
       path = QFileInfo(path).path())
    missing.prepend(path);
  if (!QDir().mkpath(folder))
    return false;
  if (engine)
    for (const QString& made : std::as_const(missing))
      CleanUpWriteString(*engine, MadeFoldersSection(), made, QString());
  return true;
}

// Builds the entry's text. The Exec value is escaped twice, first as an argument and then as a
// string, so one backslash in a program path ends up as four. DesktopExecProgram undoes both
// layers in reverse order.
QByteArray entryText(const TGroupCmdRec& command)
{
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
  text += QStringLiteral("Name=") + escapeString(command.Title) + u'\n';
  text += QStringLiteral("Exec=") + escapeString(DesktopExecValue(command.GetFileName(), command.Arguments)) + u'\n';
  // Path and Icon are left out when empty, so no key stands there without a value.
  if (!command.GetStartDir().isEmpty())
    text += QStringLiteral("Path=") + escapeString(command.GetStartDir()) + u'\n';
  if (!command.IconPath.isEmpty())
    text += QStringLiteral("Icon=") + escapeString(command.IconPath) + u'\n';
  return text.toUtf8();
}

// The submenu of a group: its .directory file and a merged .menu naming every entry of the folder.
bool writeMenuFiles(const TGroupCmdRec& command, bool common, const QString& groupFolder, TSetupEngine* engine)
{
  const QString id = QStringLiteral("kxv-") + flatName(command.GroupName);
  const QString directories = FolderTable().folder(common ? TFolderKind::CommonMenuDirectories : TFolderKind::MenuDirectories);
  const QString menus = FolderTable().folder(common ? TFolderKind::CommonMenuDefinitions : TFolderKind::MenuDefinitions);
  if (!makeFolders(directories, engine) || !makeFolders(menus, engine))
    return false;
  // The submenu shows only the last part of the name: Extra for Tools/Extra.
  const QString groupTitle = command.GroupName.section(u'/', -1);
  const QByteArray directory =
      (QStringLiteral("[Desktop Entry]\nType=Directory\nVersion=1.0\nName=") + escapeString(groupTitle) + u'\n').toUtf8();
  QString includes;
  // The list is read from the disk, so entries of earlier commands in the same group stay in the
  // menu. An entry below the applications folder is known by its path with dashes:
  // Tools/Extra/Editor.desktop is named Tools-Extra-Editor.desktop.
  for (const QString& entry : QDir(groupFolder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name))
    includes += QStringLiteral("      <Filename>%1-%2</Filename>\n").arg(xmlText(flatName(command.GroupName)), xmlText(entry));
  // All three values go into one arg call, which fills the places in a single pass. With chained
  // calls, a %2 inside a group name would be taken for a place.
  const QString menu = QStringLiteral(
                           "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
                           "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>%1</Name>\n"
                           "    <Directory>%2.directory</Directory>\n    <Include>\n%3    </Include>\n  </Menu>\n</Menu>\n")
                           .arg(xmlText(command.GroupName), xmlText(id), includes);
  const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther;
  if (!writeWhole(JoinPath(directories, id + QStringLiteral(".directory")), directory, readable) ||
      !writeWhole(JoinPath(menus, id + QStringLiteral(".menu")), menu.toUtf8(), readable))
    return false;
  // Recorded only once both files are written.
  record(engine, directories, id + QStringLiteral(".directory"));
  record(engine, menus, id + QStringLiteral(".menu"));
  return true;
}

// Writes one entry named after the title, replacing an entry of the same name. It is recorded only
// after the write succeeded.
bool saveEntry(const TGroupCmdRec& command, const QString& folder, bool executable, TSetupEngine* engine)
{
  const QString name = command.Title + EntrySuffix;
  QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther;
  // Entries outside the menu get the execute bits, as desktops commonly want them before they
  // start an entry from a folder; menu entries do without.
  if (executable)
    permissions |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  if (!makeFolders(folder, engine) || !writeWhole(JoinPath(folder, name), entryText(command), permissions))
    return false;
  record(engine, folder, name);
  return true;
}

// One place of a command: the folder of its entries, and whether it is a menu group.
struct TPlace {
  QString Folder;
  bool Menu = false;
  bool Common = false;
};

// DesktopShortCut chooses: 0 gives the menu group, 1 the menu group and the desktop, 2 the desktop
// alone, 3 the folder named in GroupName. Higher values give no place. The number and order of
// places do not depend on common, and CreateShortcuts counts on that.
QList<TPlace> placesOf(const TGroupCmdRec& command, bool common)
{
  QList<TPlace> places;
  if (command.DesktopShortCut < 2)
    places << TPlace{JoinPath(GetProgramsFolder(common), command.GroupName), true, common};
  if (command.DesktopShortCut == 1 || command.DesktopShortCut == 2)
    places << TPlace{GetDesktopFolder(common), false, common};
  if (command.DesktopShortCut == 3)
    places << TPlace{command.GroupName, false, common};
  return places;
}

// Has to pass before a title or group name becomes part of a path. With a null engine the refusal
// is silent and only the result tells.
bool namesAreSafe(const TGroupCmdRec& command, TSetupEngine* engine)
{
  QString reason;
  const bool titleSafe = IsSafeEntryName(command.Title, false, &reason);
  // The group is checked only after a good title, so the reason kept is that of the first failure.
  // For 2 the group makes no path, and for 3 it is a folder path that may be absolute, so both
  // skip this test.
  const bool groupSafe = !titleSafe || command.DesktopShortCut >= 2 || IsSafeEntryName(command.GroupName, true, &reason);
  if (titleSafe && groupSafe && !(command.DesktopShortCut == 3 && command.GroupName.isEmpty()))
    return true;
  if (engine) {
    const QString text = QStringLiteral("The shortcut \"%1\" in \"%2\" is not made: %3")
                             .arg(command.Title, command.GroupName, reason.isEmpty() ? QStringLiteral("no folder") : reason);
    engine->Log(text);
    engine->ErrorLog << text;
  }
  return false;
}

// Guards removal: an entry of the same name that starts another program is left alone. Only the
// first Exec line counts, and a link or an unreadable or absent file gives false.
bool entryPointsTo(const QString& path, const QString& program)
{
  QFile file(path);
  if (isSymbolicLink(path) || !file.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith("Exec="))
      return DesktopExecProgram(QString::fromUtf8(line.mid(5))) == program;
  return false;
}

}  // namespace

QString MadeFoldersSection()
{
  return QStringLiteral("Kxv CleanUp Made Folders");
}

// Reverses the naming of writeMenuFiles: the part below the applications folder, Tools/Extra,
// gives kxv-Tools-Extra. The slash added to the programs path keeps a neighbour whose name merely
// begins alike from matching.
QString MenuFileId(const QString& groupFolder)
{
  for (const bool common : {false, true}) {
    const QString programs = QDir::cleanPath(GetProgramsFolder(common)) + u'/';
    const QString folder = QDir::cleanPath(groupFolder);
    if (folder.startsWith(programs) && folder.size() > programs.size())
      return QStringLiteral("kxv-") + flatName(folder.mid(programs.size()));
  }
  return QString();
}

QString GetProgramsFolder(bool common)
{
  return FolderTable().folder(common ? TFolderKind::CommonPrograms : TFolderKind::Programs);
}

QString GetDesktopFolder(bool common)
{
  // There is no desktop of all users: theirs is the user's.
  Q_UNUSED(common);
  return FolderTable().folder(TFolderKind::Desktop);
}

// splitCommand takes the command line apart, honouring double quotes, and each piece is quoted
// anew. So "a b" c yields two arguments, the first of them in quotes again.
QString DesktopExecValue(const QString& program, const QString& arguments)
{
  QStringList parts{quoteArgument(program)};
  for (const QString& argument : QProcess::splitCommand(arguments))
    parts << quoteArgument(argument);
  return parts.join(u' ');
}

QString DesktopExecProgram(const QString& execValue)
{
  // Undo the string escapes, then read the first argument with its quoting.
  QString value;
  for (qsizetype i = 0; i < execValue.size(); ++i) {
    if (execValue.at(i) == u'\\' && i + 1 < execValue.size()) {
      const QChar next = execValue.at(++i);
      value += next == u'n' ? u'\n' : next == u't' ? u'\t' : next == u'r' ? u'\r' : next;
    } else {
      value += execValue.at(i);
    }
  }
  QString program;
  qsizetype i = 0;
  if (value.startsWith(u'"')) {
    // Reading ends at the first quote without a backslash before it; a backslash hands over the
    // next character as it is.
    for (i = 1; i < value.size() && value.at(i) != u'"'; ++i)
      program += value.at(i) == u'\\' && i + 1 < value.size() ? value.at(++i) : value.at(i);
  } else {
    program = value.section(u' ', 0, 0);
  }
  return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Checks each part between slashes. A leading dot refuses "..", "." and hidden names alike, and an
// empty part refuses a//b and a trailing slash. The reason is written only on failure.
bool IsSafeEntryName(const QString& name, bool allowSubFolders, QString* reason)
{
  const auto refuse = [reason](const char* why) {
    if (reason)
      *reason = QString::fromLatin1(why);
    return false;
  };
  if (name.trimmed().isEmpty())
    return refuse("the name is empty");
  if (!allowSubFolders && name.contains(u'/'))
    return refuse("the name holds \"/\"");
  if (name.startsWith(u'/'))
    return refuse("the name is an absolute path");
  for (const QString& part : name.split(u'/'))
    if (part.isEmpty() || part.startsWith(u'.') || part.contains(u'\n'))
      return refuse("the name leaves its folder or is hidden");
  return true;
}

bool CreateShortcuts(TGroupCmdRec& command, TSetupEngine* engine)
{
  if (!namesAreSafe(command, engine))
    return false;
  if (command.StartDir.isEmpty())
    command.StartDir = command.GetStartDir();
  const auto makeAt = [&](const TPlace& place) {
    // The entry comes first, since writeMenuFiles lists the folder; in the other order the new
    // entry would be absent from its own menu.
    return !place.Folder.isEmpty() && saveEntry(command, place.Folder, !place.Menu, engine) &&
           (!place.Menu || writeMenuFiles(command, place.Common, place.Folder, engine));
  };
  const QList<TPlace> places = placesOf(command, command.CommonGroup);
  // Runs parallel to places, so the same index means the same kind of place in the user's own
  // folders.
  const QList<TPlace> ownPlaces = placesOf(command, false);
  bool result = false;
  for (qsizetype i = 0; i < places.size(); ++i) {
    // The all-users folders may not be writable: the user's then.
    result = makeAt(places.at(i)) || (command.CommonGroup && makeAt(ownPlaces.at(i)));
  }
  if (!result && engine) {
    const QString text = QStringLiteral("The shortcut \"%1\" could not be made.").arg(command.Title);
    engine->Log(text);
    engine->ErrorLog << text;
  }
  return result;
}

// Removes the old entry and makes a new one under the present title. False when no old entry of
// this program was found; nothing is created then, and UpdateGroup goes on to create it.
bool RenameShortcuts(TGroupCmdRec& command, TSetupEngine* engine)
{
  if (!namesAreSafe(command, engine) || !IsSafeEntryName(command.OldTitle, false))
    return false;
  bool renamed = false;
  // An all-users command may have fallen back to the user's folders when it was made, so both are
  // searched. For a user's command the two passes would be the same, hence the break.
  for (const bool common : {command.CommonGroup, false}) {
    for (const TPlace& place : placesOf(command, common)) {
      const QString old = JoinPath(place.Folder, command.OldTitle + EntrySuffix);
      if (entryPointsTo(old, command.GetFileName()) && QFile::remove(old))
        renamed = true;
    }
    if (!command.CommonGroup)
      break;
  }
  return renamed && CreateShortcuts(command, engine);
}

bool DeleteShortcuts(TGroupCmdRec& command, TSetupEngine* engine)
{
  if (!namesAreSafe(command, engine))
    return false;
  bool result = false;
  for (const TPlace& place : placesOf(command, command.CommonGroup)) {
    // The file is found by the present title, and it goes only if it still starts this command's
    // program.
    const QString path = JoinPath(place.Folder, command.Title + EntrySuffix);
    result = entryPointsTo(path, command.GetFileName()) && QFile::remove(path);
  }
  return result;
}

bool UpdateGroup(TGroupCmdRec& command, TSetupEngine* engine)
{
  switch (command.Command) {
    case grpCreate: return CreateShortcuts(command, engine);
    case grpRename: return RenameShortcuts(command, engine) || CreateShortcuts(command, engine);
    case grpDelete: return DeleteShortcuts(command, engine);
  }
  return false;
}

void UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs,
                         const std::function<bool(TGroupCmdRec&)>& askUser)
{
  // Without makeAll only commands marked ForceCreate run. The user is asked only about a
  // user-defined create command for the menu or desktop, and only if dialogs are allowed and
  // askUser is given. It gets the command itself, so changes it makes there take effect in
  // UpdateGroup.
  const auto run = [&](TGroupCmdRec& command) {
    if (!makeAll && !command.ForceCreate)
      return;
    const bool direct = command.DesktopShortCut > 2 || !command.UserDefine || command.Command != grpCreate;
    if (direct || noDialogs || !askUser || askUser(command))
      UpdateGroup(command, &engine);
  };
  const quint8 mode = Globals().SetupMode;
  if (mode == 0) {
    for (int n = 0; engine.MainOptionList && n < engine.MainOptionList->Count(); ++n) {
      TMainOption& mainOption = (*engine.MainOptionList)[n];
      if (mainOption.State() != 1 && mainOption.State() != 2)
        continue;
      for (int m = 0; m < mainOption.SubOption.Count(); ++m)
        for (int k = 0; k < mainOption.SubOption[m].GroupCmdList.Count(); ++k)
          run(mainOption.SubOption[m].GroupCmdList[k]);
    }
    // Does not pass through run, so the user is not asked about the clean-up entry.
    if (engine.CleanUpGrp && (makeAll || engine.CleanUpGrp->ForceCreate))
      UpdateGroup(*engine.CleanUpGrp, &engine);
  } else if (mode == 2 || mode == 3) {
    for (int k = 0; k < engine.WorkStationGroupCmdList.Count(); ++k)
      run(engine.WorkStationGroupCmdList[k]);
  }
}
