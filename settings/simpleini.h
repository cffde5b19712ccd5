// SimpleIni as this program uses it: byte strings, no character set conversion. Debian's header
// holds its implementation behind SI_IMPLEMENTATION; simpleini.cpp compiles it once.
#pragma once

#define SI_NO_CONVERSION
#include <SimpleIni.h>

extern template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
