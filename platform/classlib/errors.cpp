#include "classlib/errors.h"
