// The console font standing in for font families that are not installed.
#include "fontfallback.h"

#include <QFontDatabase>
#include <QStringList>

void RegisterConsoleFontFallback(const QString& Family) {
    // A family that is not installed (the default name, a settings file from another machine, a
    // typo) would be drawn in a proportional desktop font clipped to the cells: the PC ROM font,
    // which has every code page 437 glyph, stands in for it. Asking the font database costs a full
    // fontconfig substitution, so a family already given the fallback is not asked about again.
    if (QFont::substitutes(Family).contains(FallbackFontName, Qt::CaseInsensitive)) return;
    if (!QFontDatabase::hasFamily(Family)) QFont::insertSubstitution(Family, FallbackFontName);
}

void UseFontFamily(QFont& Font, const QString& Family) {
    RegisterConsoleFontFallback(Family);
    Font.setFamily(Family);
}
