// The console font as the fallback of font families that are not installed: the drawing font is
// named in the settings, and a family missing from this machine is drawn in the PC ROM font
// rather than in a proportional desktop font clipped to the cells.
#pragma once

#include "drawingdefaults.h"

#include <QFont>
#include <QString>

// Family falls back to the console font when no such family is installed.
void RegisterConsoleFontFallback(const QString& Family = DefaultFontName);
// Sets Font's family to Family, drawn in the console font when no such family is installed.
void UseFontFamily(QFont& Font, const QString& Family);
