#include "classlib/dbcontrols.h"
