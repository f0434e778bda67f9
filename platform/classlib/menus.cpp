#include "classlib/menus.h"
