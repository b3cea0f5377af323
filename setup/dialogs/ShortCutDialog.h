#pragma once
// Lets the user change a shortcut of the description before it is made: its name, its menu folder
// and whether it goes into the menu and on the desktop. A changed folder is remembered, so later
// shortcuts of the same group open with the new folder.

#include <QDialog>
#include <QMap>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TGroupCmdRec;

class TShortCutDialog : public QDialog {
  Q_OBJECT
public:
  explicit TShortCutDialog(QWidget* parent = nullptr);
  bool Execute(TGroupCmdRec& aGroupCmdRec);

  // Fills the fields from the record, with or without the remembered folder changes.
  void FillFromRecord(bool useChanges);
  // Takes the fields into the record (the Yes button).
  void ApplyToRecord();
  void setGroupCmdRec(TGroupCmdRec* record) { GroupCmdRec = record; }
  // The menu folder the group lives below; the user's when the all-users one is missing.
  static QString ProgramsMenuFolder(bool common);

  TGroupCmdRec* GroupCmdRec = nullptr;
  QMap<QString, QString> ChangesGroupNames;  // old group name (lower-cased) -> new folder
  QLineEdit* NameEdit;
  QLineEdit* FolderEdit;
  QCheckBox* chkStartMenu;
  QCheckBox* chkDesktop;
  QCheckBox* chkFileSystem;
  QPushButton* BrowseBtn;
  QPushButton* ResetBtn;
  QPushButton* YesBtn;
  QPushButton* NoBtn;

private:
  void browse();
};
