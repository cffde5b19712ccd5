// The start screen: the program's banner drawn with the engine.
#include "unit1.h"

void TForm1::BitBtn3Click() {}
