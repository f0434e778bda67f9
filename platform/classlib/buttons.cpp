#include "classlib/buttons.h"
