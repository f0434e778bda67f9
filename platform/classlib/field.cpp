#include "classlib/field.h"
