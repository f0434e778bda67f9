#include "classlib/editops.h"
