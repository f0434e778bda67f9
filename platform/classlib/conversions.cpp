#include "classlib/conversions.h"
