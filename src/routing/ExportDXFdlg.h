#pragma once
// The DXF export of the cable-way network, opened modally by the main window while connected.

void ShowExportDXFDialog();
