#include "classlib/printing.h"
