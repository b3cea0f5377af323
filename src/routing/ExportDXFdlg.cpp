#include "ExportDXFdlg.h"

void ShowExportDXFDialog()
{
    // The export dialog (locations and segregations to choose, drawing written through dxflib) is
    // built with the routing subsystem; the main window already calls it here.
}
