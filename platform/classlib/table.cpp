#include "classlib/table.h"
