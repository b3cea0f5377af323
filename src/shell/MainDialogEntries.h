#pragma once
// The main menu's entries that open a window of their own: the code-table editors, the batch
// dialogs, the imports, the settings and user dialogs, the data checks and the reports that
// need no page. Those that work on the project run only while one is open.
#include <functional>

class QWidget;
class TMainWindowActions;

class TMainDialogEntries
{
public:
    struct THooks
    {
        // Runs a command so that no exception leaves the slot.
        std::function<void(const std::function<void()> &)> Run;
        std::function<bool()> Connected;
        // A code table was changed: the caches dropped and the pages' lists reloaded.
        std::function<void()> AfterCodeTableChange;
        // An import wrote to the project (or failed half way).
        std::function<void()> AfterImport;
        // The settings dialog on a given page.
        std::function<void(int aDialogType)> ShowSettings;
    };

    // The settings dialog shown on its project list.
    static constexpr int SettingsDialogProjects = 5;

    // aWindow is the parent of the windows the entries open.
    TMainDialogEntries(QWidget &aWindow, const TMainWindowActions &aActions, THooks aHooks);

    void ConnectAll() const;
    // The entry aName runs aCommand while a project is open.
    void ConnectProjectEntry(const char *aName, const std::function<void()> &aCommand) const;

private:
    void ConnectCodeTableEntries() const;
    void ConnectBatchEntries() const;
    void ConnectImportEntries() const;
    void ConnectSettingsEntries() const;
    // The entry aName runs aCommand, whatever the project state.
    void ConnectEntry(const char *aName, const std::function<void()> &aCommand) const;

    QWidget &FWindow;
    const TMainWindowActions &FActions;
    THooks FHooks;
};
