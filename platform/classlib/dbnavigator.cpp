#include "classlib/dbnavigator.h"
