/*
 * Provides the template instantiation that simpleini.h declares extern, for including files to
 * link against.
 */
#define SI_IMPLEMENTATION
#include "simpleini.h"

template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
