#include "CableWayTypeTexts.h"

#include "CableWayType.h"
#include "DbTypesRoutines.h"
#include "StringUtils.h"

namespace {
constexpr double kPi = 3.1415926535897932385;

QString OneDecimal(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.#"));
}

QString Area(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}
} // namespace

const QString &TCableWayTypeTexts::UndefinedShapeMessage()
{
    static const QString message = QStringLiteral("Undefined Area Measurement Type!");
    return message;
}

QString TCableWayTypeTexts::ShapeText(int aShape)
{
    const QString name = CablewayShapeName(aShape);
    return name.isEmpty() ? CablewayShapeName(-1) : name;
}

QString TCableWayTypeTexts::SizeText(const TCableWayType &aType)
{
    const QString times = QStringLiteral(" x ");
    switch (aType.CWT_SHAPE_SEQ_NO) {
    case -1:
    case 4: return QString();
    case 0: return OneDecimal(aType.CWT_DIAMETER);
    case 1: return OneDecimal(aType.CWT_WIDTH) + times + OneDecimal(aType.CWT_DEPTH);
    case 2:
        return OneDecimal(aType.CWT_FRAME_WIDTH) + times + OneDecimal(aType.CWT_FRAME_DEPTH) + times
             + QString::number(aType.CWT_FRAME_COUNT);
    case 3: return OneDecimal(aType.CWT_WIDTH);
    default: return UndefinedShapeMessage();
    }
}

QString TCableWayTypeTexts::CalculatedSizeText(int aShape, const TCablewaySizes &aSizes)
{
    switch (aShape) {
    case 0:
        return QStringLiteral("Pi * (diameter / 2)² = ") + Area(kPi * (aSizes.Diameter / 2) * (aSizes.Diameter / 2))
             + QStringLiteral(" mm²");
    case 1: return QStringLiteral("Height * Width = ") + Area(aSizes.Width * aSizes.Depth) + QStringLiteral(" mm²");
    case 2:
        return QStringLiteral("Frame Height * Frame Width * Frame count = ")
             + Area(aSizes.FrameCount * aSizes.FrameWidth * aSizes.FrameDepth) + QStringLiteral(" mm²");
    case 3: return QStringLiteral("N/A  - Cableway shape is defined as width ");
    case 4: return QStringLiteral("N/A  - Defined as unlimited");
    default: return QString();
    }
}

QString TCableWayTypeTexts::GroupedNumber(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral(",0.000"));
}
