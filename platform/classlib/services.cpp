#include "classlib/services.h"
