#pragma once
// Writes the network drawing as a DXF file of release 12, the release whose POLYLINE keeps the
// height of every vertex: each segment a 3D polyline between its nodes (colour 7), each node a
// closed octagon at its height (colour 2) and its number as text (colour 3, height 0.1,
// centred on the node). The file is written beside the target and renamed over it at the end.
#include "View3DModel.h"

#include <QString>

#include <vector>

class TDxfNetworkWriter
{
public:
    // False with a message in aError when the folder cannot be written or the file is short.
    static bool Write(const QString &aFileName, const std::vector<TDrawingSegmentRow> &aSegments,
                      const std::vector<TDrawingNodeRow> &aNodes, QString &aError);
    // The chosen name with one trailing ".dxf" (any case) replaced by ".dxf": "net.v2" gives
    // "net.v2.dxf", never "net.dxf".
    static QString DxfFileName(const QString &aChosen);
};
