// The SAUCE information of a file, shown in the text dialog.
#include "unit1.h"

void TForm1::MenuItem3Click() {}

void TForm1::MenuItem8Click() {}
