// Saving the drawing as a PNG file.
#include "unit1.h"

void TForm1::MenuItem2Click() {}
