#pragma once
// The modeless 3D view of the cable-way network. The main window creates it on first use while a
// project is open, calls Init each time it shows it, and deletes it when another project opens.
#include <QWidget>

class TView3D : public QWidget
{
    Q_OBJECT
public:
    explicit TView3D(QWidget *aOwner);

    // Loads (or reloads) the nodes and segments of the open project.
    void Init();
};
