#pragma once
// What the .xls reader and writer share: the BIFF8 record types, the default palette, the
// error-value codes and the handle of a libgsf object.
#include <QString>

#include <glib-object.h>

namespace BiffRecords {
enum : quint16 {
    rFormula = 0x0006, rEof = 0x000A, rDateMode = 0x0022, rFilePass = 0x002F, rFont = 0x0031,
    rContinue = 0x003C, rWindow1 = 0x003D, rCodePage = 0x0042, rColInfo = 0x007D, rBoundSheet = 0x0085,
    rPalette = 0x0092, rMulRk = 0x00BD, rRString = 0x00D6, rXf = 0x00E0, rSst = 0x00FC, rLabelSst = 0x00FD,
    rBlank = 0x0201, rDimensions = 0x0200, rNumber = 0x0203, rLabel = 0x0204, rBoolErr = 0x0205, rString = 0x0207,
    rWindow2 = 0x023E, rRk = 0x027E, rStyle = 0x0293, rFormat = 0x041E, rBof = 0x0809,
    rFormulaOld = 0x0406, rNote = 0x001C, rProtect = 0x0012, rObj = 0x005D, rMergeCells = 0x00E5, rDrawing = 0x00EC,
    rDv = 0x01BE, rName = 0x0018, rHLink = 0x01B8, rCondFmt = 0x01B0, rRow = 0x0208, rPane = 0x0041, rMulBlank = 0x00BE
};
constexpr int kMaxRecord = 8224;
constexpr int kMaxColumns = 256; // of a sheet

inline constexpr quint32 kDefaultPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
    0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF,
    0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00,
    0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333};

QString errorText(int aCode);
int errorCode(const QString &aText);

struct TGsfObject
{
    explicit TGsfObject(gpointer aObject = nullptr) : object(aObject) {}
    ~TGsfObject() { if (object) g_object_unref(object); }
    TGsfObject(const TGsfObject &) = delete;
    TGsfObject &operator=(const TGsfObject &) = delete;
    gpointer object;
};

// The message of aError, which is freed.
QString takeError(GError *&aError);
} // namespace BiffRecords
