#include "classlib/datasource.h"
