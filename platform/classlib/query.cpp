#include "classlib/query.h"
