#pragma once
// What the cableway type editor shows of a type, without widgets: the size text of the list,
// the shape name, the computed area of a shape and the grouped numbers. A shape code the
// editor does not know is shown as a message in its cells, never raised while painting.
#include <QString>

class TCableWayType;

struct TCablewaySizes
{
    double Width = 0, Depth = 0, Diameter = 0;
    double FrameWidth = 0, FrameDepth = 0;
    int FrameCount = 0;
};

class TCableWayTypeTexts
{
public:
    static const QString &UndefinedShapeMessage();
    // "Diameter", "Width/Height", ...; "Undefined" for -1 and for codes outside -1..4.
    static QString ShapeText(int aShape);
    // The list's "Size [mm]": diameter; width x depth; frame width x depth x count; width ("0.#");
    // empty for unlimited and undefined; the message for any other code.
    static QString SizeText(const TCableWayType &aType);
    // The "Calculated size" line of the panel for a shape and its sizes.
    static QString CalculatedSizeText(int aShape, const TCablewaySizes &aSizes);
    // Thousands grouped, three decimals: "1,234.500".
    static QString GroupedNumber(double aValue);
};
